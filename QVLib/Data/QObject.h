// The root of the library's data classes and of several user-interface classes: one small set of
// virtual operations (validity, destruction, release) that every derived class may override.
#pragma once

class QObject
{
public:
    QObject() = default;
    QObject(const QObject&) {}  // copies nothing: the base holds no state
    QObject& operator=(const QObject&) { return *this; }
    virtual bool IsValid() { return true; }
    virtual ~QObject() = default;
    virtual void Free() {}
};
