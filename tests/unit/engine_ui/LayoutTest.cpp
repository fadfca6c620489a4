// Screen rectangles from anchors, pivots, sizes and nesting; grids; the scrolling list's
// clip and offset.
#include "UiFixture.h"

#include "engine/content/ContentReader.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// EXPECT_FLOAT_EQ allows a few units of rounding error, and being non-fatal it reports every wrong
// side of a rectangle at once, labelled with the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
    EXPECT_FLOAT_EQ(actual.h, expected.h) << what;
}

// One row of the table below. Anchors are fractions of the parent, the pivot is a fraction of the
// rectangle itself, and y grows downwards. The size is added to the span between the anchors, so
// it may be negative for a stretched rectangle.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndSizePlaceTheRectInsideItsParent) {
    const Rect parent{100, 50, 400, 200};
    // The stretched row traced: width is 400 * (1 - 0) - 20 = 380; the anchor point at pivot 0.5
    // is 100 + 200 = 300, and taking off half the width gives x = 110. With both vertical anchors
    // at 0, y is 50 + 5 = 55 and the height is the plain 30.
    const LayoutCase cases[] = {
        {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"top-left corner, offset down and right", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
        {"bottom-right corner, offset up and left", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 210, 50, 30}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched across the top, 30 tall", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}, {110, 55, 380, 30}},
        {"pivot at the bottom-right of a centred rect",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 40},
         {200, 110, 100, 40}},
    };
    for (const LayoutCase& c : cases) {
        // A fresh transform for each case, so no field carries over. It belongs to no GameObject:
        // ComputeRect works from these fields and the parent passed in.
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        ExpectRect(rt.ComputeRect(parent), c.expected, c.what);
    }
}

TEST(RectTransformLayout, MarginsInsetAStretchedRectOnEachSide) {
    RectTransform rt;
    rt.pivot = {0.25f, 0.8f};  // margins land on the edges whatever the pivot
    // The order is left, top, right, bottom: x = 100 + 10, y = 50 + 20, width = 400 - 10 - 30 =
    // 360, height = 200 - 20 - 40 = 140.
    rt.SetMargins(10, 20, 30, 40);
    ExpectRect(rt.ComputeRect({100, 50, 400, 200}), {110, 70, 360, 140}, "margins");
}

TEST_F(UiTest, NestedRectsFollowTheirParentsAndObjectsWithoutRectTransformTakeTheParents) {
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    // The anchors keep their defaults, which centre the panel: (1280 - 600) / 2 = 340 and (720 -
    // 400) / 2 = 160.
    rt->sizeDelta = {600, 400};  // centred on the 1280x720 screen
    GameObject* inner = GameObject::Create("Inner", panel);
    inner->AddComponent<RectTransform>()->SetMargins(10, 10, 10, 10);
    GameObject* badge = GameObject::Create("Badge", inner);
    auto* b = badge->AddComponent<RectTransform>();
    // The top-right corner of Inner is at (930, 170). Moving 5 left and 5 down and hanging 20 by
    // 20 from that corner gives x = 930 - 5 - 20 = 905 and y = 175.
    b->SetAnchorPreset("TopRight");
    b->anchoredPosition = {-5, 5};
    b->sizeDelta = {20, 20};
    GameObject* plain = GameObject::Create("Plain", badge);
    // Created without a parent, so it stands outside the canvas and ScreenRectOf returns an empty
    // optional for it.
    GameObject* world = GameObject::Create("World");

    ExpectRect(*events().ScreenRectOf(*canvas), {0, 0, 1280, 720}, "canvas");
    ExpectRect(*events().ScreenRectOf(*panel), {340, 160, 600, 400}, "panel");
    ExpectRect(*events().ScreenRectOf(*inner), {350, 170, 580, 380}, "inner");
    ExpectRect(*events().ScreenRectOf(*badge), {905, 175, 20, 20}, "badge");
    ExpectRect(*events().ScreenRectOf(*plain), {905, 175, 20, 20}, "object without a rect");
    EXPECT_FALSE(events().ScreenRectOf(*world).has_value()) << "objects outside canvases have no screen rect";
}

TEST_F(UiTest, ContentPresetsAreReadFromJson) {
    nlohmann::json node = {{"anchor", "Stretch"}, {"margins", {8, 8, 8, 8}}};
    engine::ContentErrors errors;
    engine::ContentReader reader(node, "test.json", "", errors);
    RectTransform rt;
    rt.Load(reader);
    // Called before the check on errors, so that anything it reports makes the test fail too.
    reader.ReportUnused();
    EXPECT_TRUE(errors.empty());
    ExpectRect(rt.ComputeRect({0, 0, 1280, 720}), {8, 8, 1264, 704}, "stretched with margins");

    nlohmann::json bad = {{"anchor", "Sideways"}};
    // Shares the error list with the first reader; the count of one below relies on that list
    // having been empty until now.
    engine::ContentReader badReader(bad, "test.json", "", errors);
    RectTransform other;
    other.Load(badReader);
    // Fatal on purpose, because the next line indexes the first entry.
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("Sideways"), std::string::npos);
}

TEST_F(UiTest, GridPlacesActiveChildrenInRowsAndFitsItsHeight) {
    // A width of 320 holds exactly three cells, 3 * 100 + 2 * 10; a fourth would need 430. The
    // height of 10 is a placeholder that fitContent replaces.
    GameObject* grid = Box("Grid", {0, 0, 320, 10});
    auto* layout = grid->AddComponent<engine::ui::GridLayout>();
    layout->cellSize = {100, 100};
    layout->spacing = {10, 10};
    layout->fitContent = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(Box("Cell" + std::to_string(i), {0, 0, 1, 1}, grid));
    cells[2]->SetActive(false);  // hidden cells leave no gap
    Frames(1);
    EXPECT_EQ(layout->ColumnCount(), 3);
    // Cell3 is the third visible cell, so it sits in column 2 at x = 2 * 110 = 220. Cell7 is the
    // seventh, which makes it the first of row 2 at y = 220.
    ExpectRect(*events().ScreenRectOf(*cells[3]), {220, 0, 100, 100}, "fourth cell takes the hidden one's place");
    ExpectRect(*events().ScreenRectOf(*cells[4]), {0, 110, 100, 100}, "second row");
    ExpectRect(*events().ScreenRectOf(*cells[7]), {0, 220, 100, 100}, "seventh visible cell starts the third row");
    EXPECT_FLOAT_EQ(events().ScreenRectOf(*grid)->h, 320.0f) << "three rows of 100 with gaps of 10";
}

TEST_F(UiTest, ScrollingListClipsItsChildrenAndMovesThemWithTheWheel) {
    GameObject* list = Box("List", {100, 100, 300, 200});
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    // Starts with no height; fitContent grows it to 10 rows of 50, and the scroll range is that
    // 500 less the window's 200.
    GameObject* content = Box("Content", {0, 0, 300, 0}, list);
    auto* grid = content->AddComponent<engine::ui::GridLayout>();
    grid->cellSize = {0, 50};  // full-width rows
    grid->spacing = {0, 0};
    grid->columns = 1;
    grid->fitContent = true;
    // Sized up front, because the buttons count into these elements and growing the vector later
    // could move them.
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) CountingButton("Row" + std::to_string(i), {0, 0, 1, 1}, clicks[i], content);
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->maxScroll(), 300.0f) << "500 of rows in a window of 200";

    // y = 325 is 225 into the content, within row 4 (200 to 250), while the window ends at y =
    // 300.
    Tap({200, 325});  // below the window: row 4 lies there, but it is clipped away
    EXPECT_EQ(clicks[4], 0);

    // The pointer is brought over the list before the wheel turns.
    input().InjectPointer({engine::PointerEvent::Kind::Move, 0, {200, 150}});
    input().InjectScroll(-2.0f);  // two notches down the list
    Frames(2);
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), 2 * scroll->scrollSensitivity);
    // 25 + 96 = 121 falls in row 2 (100 to 150). Unscrolled, the same point would hit row 0, which
    // is why that count is checked as well.
    Tap({200, 125});  // 25 pixels into the window plus 96 scrolled: row 2
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[2], 1);

    scroll->SetScrollPosition(10000.0f);
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), 300.0f) << "clamped to the end";
}

TEST_F(UiTest, DraggingAButtonInAListScrollsTheListInsteadOfClicking) {
    GameObject* list = Box("List", {100, 100, 300, 200});
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    // 600 of content in a window of 200 leaves 400 to scroll, so the 60 expected below is not cut
    // short by clamping.
    GameObject* content = Box("Content", {0, 0, 300, 600}, list);
    int clicks = 0;
    CountingButton("Row", {0, 0, 300, 50}, clicks, content);
    Frames(1);
    input().InjectPointer({engine::PointerEvent::Kind::Down, 1, {200, 120}});
    Frames(1);
    input().InjectPointer({engine::PointerEvent::Kind::Move, 1, {200, 90}});
    Frames(1);
    // The last move and the release share a frame, and the move still has to count: 120 to 60 is
    // the full 60, with nothing lost to the distance that first turns a press into a drag. The
    // finger ends above the list's top edge at 100 and keeps scrolling it.
    input().InjectPointer({engine::PointerEvent::Kind::Move, 1, {200, 60}});
    input().InjectPointer({engine::PointerEvent::Kind::Up, 1, {200, 60}});
    Frames(1);
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), 60.0f) << "the content follows the finger up by 60";
}
