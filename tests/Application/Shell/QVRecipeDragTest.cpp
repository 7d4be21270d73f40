// Tests of the recipe drag data: only this process's token counts as a recipe drop.
#include "Shell/QVRecipeDrag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(QVRecipeDragTest, OnlyThisProcessTokenIsOurs)
{
    QVRecipeDragData offered(/*withToken=*/true);
    ASSERT_EQ(offered.GetSize(), QVRecipeDragData::TOKEN_SIZE);
    EXPECT_TRUE(offered.IsOurs());
    EXPECT_EQ(offered.GetFormat().GetId(), wxT("Recipes"));
    QVRecipeDragData second(/*withToken=*/true);
    EXPECT_EQ(std::memcmp(offered.GetData(), second.GetData(), QVRecipeDragData::TOKEN_SIZE), 0);

    // What another X client could offer under the same format name.
    std::vector<unsigned char> forged(QVRecipeDragData::TOKEN_SIZE, 0);
    EXPECT_FALSE(QVRecipeDragData::IsOurs(forged.data(), forged.size()));
    unsigned long long address = 0x7ffc12345678ULL;  // an address, as the format once held
    EXPECT_FALSE(QVRecipeDragData::IsOurs(&address, sizeof address));
    std::vector<unsigned char> longer(static_cast<const unsigned char*>(offered.GetData()),
                                      static_cast<const unsigned char*>(offered.GetData()) +
                                          QVRecipeDragData::TOKEN_SIZE);
    longer.push_back(0);
    EXPECT_FALSE(QVRecipeDragData::IsOurs(longer.data(), longer.size()));
    EXPECT_FALSE(QVRecipeDragData::IsOurs(nullptr, 0));

    QVRecipeDragData received(/*withToken=*/false);  // what a drop target receives into
    EXPECT_FALSE(received.IsOurs());
    received.SetData(QVRecipeDragData::TOKEN_SIZE, offered.GetData());
    EXPECT_TRUE(received.IsOurs());
}
