// The world of the stock and brew-log tests: the files module's world with the program's own
// ingredient, item and recipe types instead of the tests' small ones.
#pragma once

#include "FilesTestWorld.h"

// The cloud service's type codes of recipes and hops.
constexpr int SERVER_RECIPES = 40;
constexpr int SERVER_HOPS = 1;

// The files module's world with the program's own ingredient, item and recipe types.
class StockWorld : public FilesWorld
{
public:
    StockWorld() { shell.StandIns() = nullptr; }
};
