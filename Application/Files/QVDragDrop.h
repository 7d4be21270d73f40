// Dragging recipes and folders of a list, and renaming a row in place.
#pragma once

class QVDocument;
class QVFrame;
class VView;
class wxListEvent;

class QVDragDrop
{
public:
    explicit QVDragDrop(QVDocument& document);

    void OnBeginDrag(QVFrame* frame, wxListEvent& event);
    // Carries out the drop that the drag record holds after a drag of `view`'s selection ended
    // with `result` (2 copy, 3 move); false when nothing changed.
    bool CompleteDrop(VView* view, int result);
    void OnListBeginLabelEdit(QVFrame* frame, wxListEvent& event);
    void OnListEndLabelEdit(QVFrame* frame, wxListEvent& event);

private:
    // Before a move: the recipe editors open on the dragged records close, each asking about its
    // changes, and the drag record keeps the records still in their tables. `view` is found again
    // after the questions, null once the list has closed. False when the brewer cancelled an
    // editor's close, the list dragged from or the table dropped onto has gone, or nothing is left.
    bool CloseEditorsOfMove(VView*& view);

    QVDocument& m_doc;
};
