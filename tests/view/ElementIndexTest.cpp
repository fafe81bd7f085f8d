// The spatial index behind zoomed-in redraws: whatever was done to the drawing, a redraw through
// the index sends the canvas exactly the calls a walk over the whole list sends, in the same
// order, and the bitmap comes out pixel for pixel the same.
#include "ViewFixture.h"

#include <algorithm>
#include <random>

#include "CadDrawFMXOps.h"
#include "TempFolder.h"

namespace {

class SpatialIndex : public ViewTest {
  protected:
    std::mt19937 random{20261214};

    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(random);
    }
    int pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(random); }

    // Mostly short lines and arcs over a 1000 x 1000 field, with the other kinds among them:
    // points, circles, texts, rectangles (their fill colours reach the texts after them),
    // long lines, arcs in another plane, dotted and hidden-layer elements, highlights.
    void AddRandom(int n) {
        for (int k = 0; k < n; ++k) {
            const double x = uniform(0, 1000), y = uniform(0, 1000);
            S().current_linetype = pick(6) == 0 ? 2 : 1;
            S().current_layer = pick(20) == 0 ? 7 : 1;
            view.SetDrawColor(pick(2) ? 0xFF0000FF : 0xFF008000);
            int index = 0;
            switch (pick(12)) {
            case 0:
                index = view.MakePoint(x, y, 0);
                break;
            case 1:
                index = view.MakeArc(pick(4) ? 1 : 2, x, y, 0, uniform(0.1, 20), uniform(0, 360),
                                     uniform(0, 360));
                break;
            case 2:
                index = make_element(view.Elements(), 4, 0xFFFF0000, x, y, 0, uniform(0.5, 8), 0, 0,
                                     0, 1, 1, 0, 1);
                break;
            case 3:
                index = view.MakeText(x, y, "T" + std::to_string(k));
                break;
            case 4:
                index = view.MakeRectangle(x, y, uniform(1, 5), uniform(1, 5), 0xFF00FF00 + k,
                                           0xFF000000);
                break;
            case 5:
                index = view.MakeLine(x, y, 0, uniform(0, 1000), uniform(0, 1000), 0);
                break;
            default:
                index = view.MakeLine(x, y, 0, x + uniform(-3, 3), y + uniform(-3, 3), 0);
                break;
            }
            if (pick(30) == 0) view.Elements()[index].SetHighlight(2);
        }
    }

    // Redraws of several small views, through the index and by the whole walk, compared call
    // by call. Counts the redraws that really went through the index.
    void ExpectSameAsFullWalk(const std::string& after) {
        SCOPED_TRACE(after);
        S().visible_layer[7] = pick(2) == 0;
        for (int v = 0; v < 6; ++v) {
            const double scale = uniform(3, 40);
            const double cx = uniform(-50, 1050), cy = uniform(-50, 1050);
            const int mode = pick(4) == 0 ? 2 : 1;

            view.SetSpatialIndex(false);
            Frame(scale, cx, cy);
            S().redraw_mode = mode;
            view.Redraw();
            const std::vector<std::string> walked = canvas.Lines();
            ASSERT_EQ(view.IndexedCandidates(), -1);

            view.SetSpatialIndex(true);
            canvas.Reset();
            S().redraw_mode = mode;
            view.Redraw();
            if (view.IndexedCandidates() >= 0) ++indexed;
            ASSERT_EQ(canvas.Lines(), walked) << "view " << v << " at " << cx << ", " << cy;
        }
    }

    void GroupSome(int n) {
        for (int k = 0; k < n; ++k)
            add_to_group(view.Elements(), 1 + pick(view.Elements().Count() - 1));
    }

    int indexed = 0;
};

} // namespace

TEST_F(SpatialIndex, FindsWhatTheFullWalkDrawsAfterRandomEdits) {
    AddRandom(6000);
    ExpectSameAsFullWalk("the first build");
    TElements& L = view.Elements();

    for (int round = 0; round < 4; ++round) {
        AddRandom(300); // fewer than a rebuild needs: visited as added
        ExpectSameAsFullWalk("adds");
        for (int k = 0; k < 200; ++k)
            L.MarkDeleted(pick(L.Count()));
        ExpectSameAsFullWalk("deletes");
        for (int k = 0; k < 120; ++k)
            L.UndeleteLast();
        ExpectSameAsFullWalk("undeletes");
        GroupSome(40);
        view.ShiftGroup(uniform(-30, 30), uniform(-30, 30), 0, 2, false); // copies, members go
        ExpectSameAsFullWalk("group copies");
        GroupSome(40);
        L.RotateGroup(uniform(5, 90), uniform(0, 1000), uniform(0, 1000), 2, pick(2) == 0);
        ExpectSameAsFullWalk("group rotation");
        for (int k = 0; k < 50; ++k) { // single elements moved in place
            TElement& E = L[pick(L.Count())];
            E.SetCoord(1, E.Coord(1) + uniform(-200, 200));
            E.SetCoord(2, E.Coord(2) + uniform(-200, 200));
        }
        ExpectSameAsFullWalk("moved coordinates");
        L.Delete(pick(L.Count()));
        L.Insert(pick(L.Count())).Assign(L[pick(L.Count())]);
        ExpectSameAsFullWalk("delete and insert");
    }
    view.ShiftGroup(uniform(-100, 100), uniform(-100, 100), 0, 1, false); // the whole drawing
    ExpectSameAsFullWalk("the whole drawing moved");
    view.NewOrigin(uniform(-100, 100), uniform(-100, 100), 0);
    ExpectSameAsFullWalk("a new origin");
    L.ClearDeleted();
    ExpectSameAsFullWalk("deleted elements removed");
    L.DeleteDuplicates(true);
    ExpectSameAsFullWalk("duplicates removed");

    TTempFolder folder;
    const std::string file = folder.File("drawing.cdl");
    view.SetCadType(1);
    view.SaveToFile(file);
    L.Clear();
    AddRandom(500);
    ExpectSameAsFullWalk("a fresh drawing");
    ASSERT_EQ(view.LoadFromFile(file), 0);
    ExpectSameAsFullWalk("a load");
    AddRandom(5000); // enough to rebuild
    ExpectSameAsFullWalk("adds after the load");

    // The comparisons above must have gone through the index most of the time.
    EXPECT_GT(indexed, 100);
}

// A line type outside the dash table keeps the dash the element before it left, so no element
// may be passed over: such a drawing is walked whole. Printing always walks it whole.
TEST_F(SpatialIndex, IsNotUsedWhereSkippingElementsWouldChangeThePicture) {
    AddRandom(2000);
    Frame(20, 500, 500);
    view.Redraw();
    EXPECT_GE(view.IndexedCandidates(), 0);

    view.Elements()[10].SetLinetype(7);
    view.Redraw();
    EXPECT_EQ(view.IndexedCandidates(), -1);
    view.Elements()[10].SetLinetype(1);
    view.Elements().Delete(0); // a rebuild looks again
    view.Redraw();
    EXPECT_GE(view.IndexedCandidates(), 0);

    S().linearcs = true;
    view.Redraw();
    EXPECT_EQ(view.IndexedCandidates(), -1);
    S().linearcs = false;
    view.SetView(TDView::vFRONT);
    EXPECT_EQ(view.IndexedCandidates(), -1);
    view.SetView(TDView::vTOP);
    EXPECT_GE(view.IndexedCandidates(), 0);
    Frame(0.5, 500, 500); // the whole drawing in sight: walked whole
    view.Redraw();
    EXPECT_EQ(view.IndexedCandidates(), -1);
}

// The same on the real bitmap: pixel for pixel.
TEST_F(SpatialIndex, GivesTheSameBitmap) {
    gui_application();
    AddRandom(4000);
    view.UseCanvas(nullptr);
    for (int v = 0; v < 5; ++v) {
        const double scale = uniform(3, 40);
        const double cx = uniform(0, 1000), cy = uniform(0, 1000);
        view.SetSpatialIndex(false);
        Frame(scale, cx, cy);
        view.Redraw();
        const QImage walked = view.Bitmap().copy();
        view.SetSpatialIndex(true);
        view.Redraw();
        EXPECT_GE(view.IndexedCandidates(), 0);
        EXPECT_TRUE(view.Bitmap() == walked) << cx << ", " << cy << " at " << scale;
    }
}

// The index's own answer, beside a scan of every element's box: a query finds every element
// whose box meets it (and every one it cannot file), whatever the query's shape: thin strips
// like a pan frame's, boxes past the drawing's edge, single points; points are looked for in a
// wider box than the rest, as their markers reach farther. Each filing keeps the part
// of its element's box inside its cell, so a strip does not bring back its cells' whole
// contents: elements clear of it by a tenth of a cell or more stay out.
TEST_F(SpatialIndex, AQueryFindsEveryElementWhoseBoxMeetsIt) {
    AddRandom(6000);
    TElements& L = view.Elements();
    for (int k = 0; k < 400; ++k) // lines across many cells, and points on the drawing's edge
        view.MakeLine(uniform(0, 1000), uniform(0, 1000), 0, uniform(0, 1000), uniform(0, 1000), 0);
    view.MakePoint(0, 0, 0);
    view.MakePoint(1000, 1000, 0);
    TElementIndex index;
    std::vector<int> found;
    for (int round = 0; round < 3; ++round) {
        index.Update(L);
        ASSERT_TRUE(index.Usable());
        for (int q = 0; q < 300; ++q) {
            const double x = uniform(-100, 1100), y = uniform(-100, 1100);
            TWorldBox box;
            switch (q % 4) {
            case 0: // a strip across the drawing, a pixel or two high at various zooms
                box = {-50, y, 1050, y + uniform(0, 2)};
                break;
            case 1: // and one down it
                box = {x, -50, x + uniform(0, 2), 1050};
                break;
            case 2:
                box = {x, y, x + uniform(0, 200), y + uniform(0, 200)};
                break;
            default:
                box = {x, y, x, y};
                break;
            }
            // Points are looked for in a wider box, as their crosses reach farther.
            const TWorldBox markers{box.x0 - 3, box.y0 - 3, box.x1 + 3, box.y1 + 3};
            index.Query(box, markers, found);
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
            ASSERT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end());
            const auto has = [&](int i) {
                return std::binary_search(found.begin(), found.end(), i);
            };
            long stray = 0;
            for (int i = 0; i < L.Count(); ++i) {
                TWorldBox b;
                const auto kind = TElementIndex::Classify(L[i], b);
                if (kind == TElementIndex::Kind::Never) {
                    EXPECT_FALSE(has(i)) << i;
                    continue;
                }
                if (kind == TElementIndex::Kind::Always) {
                    EXPECT_TRUE(has(i)) << i;
                    continue;
                }
                const TWorldBox& r = L[i].Etype() == 1 ? markers : box;
                const bool meets = b.x1 >= r.x0 && b.x0 <= r.x1 && b.y1 >= r.y0 && b.y0 <= r.y1;
                if (meets) {
                    EXPECT_TRUE(has(i)) << "element " << i << ", query " << q;
                }
                const double clear = std::max({r.x0 - b.x1, b.x0 - r.x1, r.y0 - b.y1, b.y0 - r.y1});
                // Cells here are some 20 units wide. Elements changed since the build, and
                // those spanning too many cells, are visited every time.
                const bool filed = round == 0 && b.x1 - b.x0 < 50 && b.y1 - b.y0 < 50;
                if (filed && clear > 2 && has(i)) ++stray;
            }
            EXPECT_EQ(stray, 0) << "query " << q;
        }
        // Edits the index follows without a rebuild, then a query after them.
        for (int k = 0; k < 100; ++k) {
            TElement& E = L[pick(L.Count())];
            E.SetCoord(1, E.Coord(1) + uniform(-300, 300));
            E.SetCoord(2, E.Coord(2) + uniform(-300, 300));
        }
        AddRandom(100);
    }
}

// Elements of every size from a tenth of a cell to many cells, each looked for right at the
// edge of its box: whether it was filed once by its centre or in every cell it crosses, a
// query that only grazes it must still find it.
TEST_F(SpatialIndex, AQueryGrazingAnElementsEdgeFindsIt) {
    TElements& L = view.Elements();
    for (int k = 0; k < 5000; ++k) {
        const double x = uniform(0, 1000), y = uniform(0, 1000);
        const double size = std::exp(uniform(std::log(0.1), std::log(300.0)));
        if (k % 4 == 0) {
            view.MakeArc(1, x, y, 0, size / 2, 0, 360);
        } else {
            const double a = uniform(0, 6.283185307179586);
            view.MakeLine(x, y, 0, x + size * std::cos(a), y + size * std::sin(a), 0);
        }
    }
    TElementIndex index;
    index.Update(L);
    ASSERT_TRUE(index.Usable());
    std::vector<int> found;
    for (int q = 0; q < 20000; ++q) {
        const int i = pick(L.Count());
        TWorldBox b;
        ASSERT_EQ(TElementIndex::Classify(L[i], b), TElementIndex::Kind::Boxed);
        // A point on one side of the box, or a thin strip ending there.
        const double x = uniform(b.x0, b.x1), y = uniform(b.y0, b.y1);
        TWorldBox box;
        switch (q % 6) {
        case 0:
            box = {b.x0, y, b.x0, y};
            break;
        case 1:
            box = {b.x1, y, b.x1, y};
            break;
        case 2:
            box = {x, b.y0, x, b.y0};
            break;
        case 3:
            box = {x, b.y1, x, b.y1};
            break;
        case 4:
            box = {b.x1, y, b.x1 + 500, y};
            break;
        default:
            box = {x, b.y0 - 500, x, b.y0};
            break;
        }
        index.Query(box, found);
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
            << "element " << i << " (" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1
            << "), query " << q;
    }
}

// The grid is laid out from a sample of the elements, so elements the sample missed may lie
// beyond its frame; they are filed in its edge cells. Along with elements right on the frame's
// far edge, each must still be found by a query that only touches it.
TEST_F(SpatialIndex, ElementsOnOrBeyondTheGridsEdgeAreFound) {
    TElements& L = view.Elements();
    // First, on the far corner of the sampled frame exactly.
    std::vector<int> outer{view.MakeLine(101, 101, 0, 101, 101, 0)};
    for (int k = 0; k < 12000; ++k) {
        const double x = uniform(0, 100), y = uniform(0, 100);
        // The sample takes every other element: these go where it does not look.
        if (k % 500 > 1 || L.Count() % 2 == 0) {
            view.MakeLine(x, y, 0, x + uniform(-1, 1), y + uniform(-1, 1), 0);
            continue;
        }
        const double far = 100 + uniform(1, 400);
        switch (outer.size() % 4) {
        case 0:
            outer.push_back(view.MakePoint(far, y, 0));
            break;
        case 1:
            outer.push_back(view.MakeLine(x, far, 0, x + 0.5, far + 0.5, 0));
            break;
        case 2:
            outer.push_back(view.MakePoint(-far, -far, 0));
            break;
        default:
            outer.push_back(view.MakeArc(1, far, far, 0, 0.5, 0, 360));
            break;
        }
    }
    TElementIndex index;
    index.Update(L);
    ASSERT_TRUE(index.Usable());
    std::vector<int> found;
    for (const int i : outer) {
        TWorldBox b;
        ASSERT_EQ(TElementIndex::Classify(L[i], b), TElementIndex::Kind::Boxed);
        for (const TWorldBox& q :
             {TWorldBox{b.x1, b.y1, b.x1, b.y1}, TWorldBox{b.x0, b.y0, b.x0, b.y0},
              TWorldBox{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}}) {
            index.Query(q, found);
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                << "element " << i << " at " << b.x0 << ", " << b.y0;
        }
    }
}
