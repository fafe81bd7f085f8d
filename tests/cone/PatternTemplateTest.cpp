// The template's pages as values: a map page then one page per tile, the check square in the
// job's unit, and registration crosses that meet when neighbours are laid over each other.
#include "ConeTemplate.h"
#include "PatternTemplate.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const TVectorGroup* group(const TVectorPage& page, const std::string& id) {
    for (const TVectorGroup& g : page.drawing.groups)
        if (g.id == id) return &g;
    return nullptr;
}

TWindowState solved(double R, double r, double Fa) {
    TWindowState s;
    s.large_radius = R;
    s.small_radius = r;
    s.flat_angle = Fa;
    return s;
}

// Centres of the registration crosses (their rings) on a tile page, in the pattern's
// millimetres.
std::vector<std::pair<double, double>> crosses(const TPatternTemplate& t, std::size_t tile) {
    const TTile& where = t.tiling.tiles[tile];
    const double m = t.tiling.settings.margin;
    std::vector<std::pair<double, double>> out;
    for (const TVectorItem& item : group(t.pages[tile + 1], "marks")->items)
        if (const auto* a = std::get_if<TVectorArc>(&item))
            out.emplace_back(a->cx - m + where.area.left, a->cy - m + where.area.bottom);
    return out;
}

bool has_point(const std::vector<std::pair<double, double>>& v, std::pair<double, double> p) {
    return std::any_of(v.begin(), v.end(), [&](const auto& q) {
        return std::hypot(q.first - p.first, q.second - p.second) < 1e-9;
    });
}

} // namespace

TEST(PatternTemplateTest, MapPageThenOnePagePerTouchingTile) {
    TTileSettings s;
    s.paper = TPaper::A3;
    s.landscape = true;
    const auto t = job_template(TWindowControls{}, solved(1118.034, 670.8204, 160.9969), s,
                                TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->pages.size(), t->tiling.tiles.size() + 1);
    for (const TVectorPage& p : t->pages) {
        EXPECT_EQ(p.width, 420);
        EXPECT_EQ(p.height, 297);
    }
    EXPECT_TRUE(group(t->pages[0], "map-tiles"));
    EXPECT_TRUE(group(t->pages[1], "cut"));
}

// A megabyte part number names every page by its first 200 characters and an ellipsis.
TEST(PatternTemplateTest, ALongPartNumberIsCutOnEveryPage) {
    TWindowControls c;
    c.PartNumber = std::string(1000000, 'X');
    const auto t = job_template(c, solved(1118.034, 670.8204, 160.9969), TTileSettings{},
                                TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    const std::string shown = std::string(200, 'X') + "\u2026";
    int named = 0;
    for (const TVectorPage& p : t->pages)
        for (const TVectorGroup& g : p.drawing.groups)
            for (const TVectorItem& item : g.items)
                if (const auto* text = std::get_if<TVectorText>(&item)) {
                    EXPECT_LT(text->text.size(), 300u) << text->text.substr(0, 40);
                    if (text->text.find(shown) != std::string::npos) ++named;
                }
    EXPECT_EQ(named, static_cast<int>(t->pages.size()));
}

// A map of over a thousand tiles on A4: each tile's name, measured in the font the PDF sets it
// in, stays inside its box, so that neighbouring names never run together.
TEST(PatternTemplateTest, TileNamesOnACrowdedMapStayInsideTheirBoxes) {
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "template_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const auto t = job_template(TWindowControls{}, solved(5656.8542, 1414.2136, 254.5584),
                                TTileSettings{}, TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    ASSERT_GT(t->tiling.tiles.size(), 1000u);
    const TVectorGroup* map = group(t->pages[0], "map-tiles");
    ASSERT_TRUE(map);
    // Each name follows the four sides of its box.
    QFont font("Sans Serif");
    font.setPixelSize(100); // an em of 100: the PDF sets the em at the text's height
    const QFontMetricsF metrics(font);
    std::vector<TVectorLine> sides;
    std::size_t names = 0;
    for (const TVectorItem& item : map->items) {
        if (const auto* l = std::get_if<TVectorLine>(&item)) {
            sides.push_back(*l);
            continue;
        }
        const auto& text = std::get<TVectorText>(item);
        ASSERT_GE(sides.size(), 4u);
        double left = 1e9, right = -1e9;
        for (std::size_t k = sides.size() - 4; k < sides.size(); ++k)
            left = std::min({left, sides[k].x1, sides[k].x2}),
            right = std::max({right, sides[k].x1, sides[k].x2});
        const double width =
            metrics.horizontalAdvance(QString::fromStdString(text.text)) * text.height / 100;
        EXPECT_LE(width, right - left) << text.text;
        EXPECT_NEAR(text.x, (left + right) / 2, 1e-9) << text.text;
        ++names;
    }
    EXPECT_EQ(names, t->tiling.tiles.size());
}

TEST(PatternTemplateTest, CheckSquareIs100MillimetresOr4Inches) {
    for (const auto& [unit, side, name] : {std::tuple{TLengthUnit::Millimetre, 100.0, "100 mm"},
                                           std::tuple{TLengthUnit::Inch, 101.6, "4 in"}}) {
        const auto t = job_template(TWindowControls{}, solved(10, 5, 90), TTileSettings{}, unit);
        ASSERT_TRUE(t);
        for (const TVectorPage& p : t->pages) {
            const TVectorGroup* g = group(p, "check-square");
            ASSERT_TRUE(g);
            const auto box = stroke_extent(*g);
            ASSERT_TRUE(box);
            EXPECT_NEAR(box->Width(), side, 1e-9);
            EXPECT_NEAR(box->Height(), side, 1e-9);
            std::vector<std::string> words;
            for (const TVectorItem& item : g->items)
                if (const auto* x = std::get_if<TVectorText>(&item)) words.push_back(x->text);
            EXPECT_NE(std::find(words.begin(), words.end(), name), words.end());
            EXPECT_NE(std::find(words.begin(), words.end(), check_square_words), words.end());
        }
    }
}

TEST(PatternTemplateTest, InchJobIsScaledToMillimetresOnPaper) {
    // 10 in and 5 in radii: the outline on the pages is in millimetres.
    const auto t =
        job_template(TWindowControls{}, solved(10, 5, 90), TTileSettings{}, TLengthUnit::Inch);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->tiling.pattern.top, 254, 1e-9);
    EXPECT_NEAR(t->tiling.pattern.Width(), 2 * 254 * std::sqrt(0.5), 1e-9);
}

TEST(PatternTemplateTest, RegistrationCrossesMeetOnNeighbours) {
    const auto t = job_template(TWindowControls{}, solved(1118.034, 670.8204, 160.9969),
                                TTileSettings{}, TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    int pairs = 0;
    const auto& tiles = t->tiling.tiles;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = 0; j < tiles.size(); ++j) {
            const bool right =
                tiles[j].row == tiles[i].row && tiles[j].column == tiles[i].column + 1;
            const bool below =
                tiles[j].column == tiles[i].column && tiles[j].row == tiles[i].row + 1;
            if (!right && !below) continue;
            ++pairs;
            // Every cross in the shared band shows on both pages at the same place of the
            // pattern.
            const auto a = crosses(*t, i), b = crosses(*t, j);
            int shared = 0;
            for (const auto& p : a) {
                const bool in_band =
                    right ? p.first > tiles[j].area.left : p.second < tiles[j].area.top;
                if (!in_band) continue;
                EXPECT_TRUE(has_point(b, p)) << tiles[i].label << " / " << tiles[j].label;
                ++shared;
            }
            EXPECT_EQ(shared, 2) << tiles[i].label << " / " << tiles[j].label;
            // The page below or to the right is laid on a dashed glue line of this one.
            const TVectorGroup* glue = group(t->pages[i + 1], "glue");
            ASSERT_TRUE(glue);
            const double m = t->tiling.settings.margin, o = t->tiling.settings.overlap;
            const double at = right ? t->tiling.paper_width - m - o : m + o;
            EXPECT_TRUE(glue->dashed);
            EXPECT_TRUE(std::any_of(glue->items.begin(), glue->items.end(), [&](const auto& item) {
                const auto* l = std::get_if<TVectorLine>(&item);
                return l && (right ? l->x1 == at && l->x2 == at : l->y1 == at && l->y2 == at);
            })) << tiles[i].label;
        }
    }
    EXPECT_GT(pairs, 20);
}

TEST(PatternTemplateTest, OutlineOfTheSolvedCone) {
    const TVectorGroup g = pattern_outline(solved(14.1421, 7.0711, 90));
    ASSERT_EQ(g.items.size(), 4u);
    const auto box = stroke_extent(g);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->top, 14.1421, 1e-9);
    EXPECT_NEAR(box->right, 10.0, 1e-4);
    EXPECT_NEAR(box->bottom, 5.0, 1e-4);
    // No pattern, no outline: the same refusals as the drawing.
    EXPECT_TRUE(pattern_outline(solved(5, 7, 90)).items.empty());
    EXPECT_TRUE(pattern_outline(solved(10, 5, 0.5)).items.empty());
    EXPECT_TRUE(pattern_outline(solved(10, 5, std::nan(""))).items.empty());
}

TEST(PatternTemplateTest, CheckSquareKeepsClearOfTheOutlineWhereItCan) {
    // On the tiles of a large ring the outline crosses the lower left corner of many pages;
    // the square leaves it for a clear corner where there is one, and only then.
    const TWindowState cone = solved(1118.034, 670.8204, 160.9969);
    const auto t = job_template(TWindowControls{}, cone, TTileSettings{}, TLengthUnit::Millimetre);
    ASSERT_TRUE(t);
    const TVectorGroup outline = pattern_outline(cone);
    const double m = t->tiling.settings.margin;
    int moved = 0;
    for (std::size_t i = 0; i < t->tiling.tiles.size(); ++i) {
        const TTile& tile = t->tiling.tiles[i];
        const auto square = stroke_extent(*group(t->pages[i + 1], "check-square"));
        ASSERT_TRUE(square);
        const TVectorBox on_pattern{
            square->left - m + tile.area.left, square->bottom - m + tile.area.bottom,
            square->right - m + tile.area.left, square->top - m + tile.area.bottom};
        const bool away = square->left > t->tiling.paper_width / 2 || square->bottom > 100;
        if (away) {
            EXPECT_FALSE(outline_crosses(outline, on_pattern)) << tile.label;
        }
        moved += away;
    }
    EXPECT_GT(moved, 0);
}
