// The job sheet on a recording printer 4800 x 6800: texts measure 12 high, so
// a line is 18; the columns start at 240, 1840 and 3440; the rules end at 3840;
// the drawings' pen is nint(4800 / 8) * 0.01 = 6 wide.
#include "ConeDataFile.h"
#include "JobSheetFixture.h"
#include "PartNumber.h"
#include "PiecesStage.h"
#include "RecordingPrinter.h"
#include "TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr int page_width = 4800;
constexpr int page_height = 6800;
constexpr double line_height = 18;
constexpr double column_left[] = {0, 240, 1840, 3440};
// The views' width takes 0.7 of the page.
constexpr double k_result = page_width * 0.7 / result_view_width;
constexpr double k_sheet = page_width * 0.7 / sheet_view_width;

struct TText {
    double left, top;
    std::string text;
    friend bool operator==(const TText&, const TText&) = default;
    friend std::ostream& operator<<(std::ostream& o, const TText& t) {
        return o << '(' << t.left << ", " << t.top << ") \"" << t.text << '"';
    }
};

TText cell(int column, int row, std::string text) {
    return {column_left[column], row * line_height, std::move(text)};
}

struct TStroke {
    double x1, y1, x2, y2;
    std::string pen; // dash, colour and width
};

// A recorded "text" line: its box must be the 5000 x 5000 cell, top-left
// aligned and filled black.
TText parse_text(const std::string& line) {
    std::istringstream in(line);
    std::string word, width, height, h, v, fill;
    TText t{};
    in >> word >> t.left >> t.top >> width >> height >> h >> v >> fill;
    EXPECT_EQ(width + ' ' + height + ' ' + h + ' ' + v + ' ' + fill,
              "5000 5000 leading leading #ff000000")
        << line;
    in.get();
    std::getline(in, t.text);
    return t;
}

TStroke parse_line(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    TStroke s{};
    in >> word >> s.x1 >> s.y1 >> s.x2 >> s.y2;
    in.get();
    std::getline(in, s.pen);
    return s;
}

// The sheet's own texts; the drawing's dimension texts print grey, centred in their boxes.
bool dimension_text(const std::string& line) {
    return line.find(" center center #ff808080 ") != std::string::npos;
}

std::vector<TText> texts(RecordingPrinter& printer) {
    std::vector<TText> out;
    for (const std::string& l : printer.Recording().Lines("text"))
        if (!dimension_text(l)) out.push_back(parse_text(l));
    return out;
}

// The strokes printed between the recorded lines [from, to).
std::vector<TStroke> strokes(RecordingPrinter& printer, std::size_t from, std::size_t to) {
    std::vector<TStroke> out;
    const auto& lines = printer.Recording().Lines();
    for (std::size_t i = from; i < to && i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].starts_with("arc") || lines[i].starts_with("rect"))
            << "paper gets strokes only: " << lines[i];
        if (lines[i].starts_with("line ")) out.push_back(parse_line(lines[i]));
    }
    return out;
}

std::size_t index_of_text(RecordingPrinter& printer, const std::string& prefix) {
    const auto& lines = printer.Recording().Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with("text ") && lines[i].find(" " + prefix) != std::string::npos)
            return i;
    return lines.size();
}

// Every stroke black in the drawings' pen (grey with half of it for the dimensions), within the
// box; the small model printed right of it stays on the page.
void expect_inside(const std::vector<TStroke>& s, double left, double top, double right,
                   double bottom, const char* what) {
    for (const TStroke& t : s) {
        if (t.x1 > right + 1 && t.x2 > right + 1) {
            EXPECT_LE(std::max(t.x1, t.x2), page_width) << what;
            EXPECT_GE(std::min(t.y1, t.y2), top - 1) << what;
            continue;
        }
        EXPECT_THAT(t.pen,
                    AnyOf(std::string("solid #ff000000 w6"), std::string("solid #ff808080 w3")))
            << what;
        for (auto [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
            EXPECT_GE(x, left - 1) << what;
            EXPECT_LE(x, right + 1) << what;
            EXPECT_GE(y, top - 1) << what;
            EXPECT_LE(y, bottom + 1) << what;
        }
    }
}

class JobSheetTest : public ::testing::Test, protected TJobFixture {
  protected:
    RecordingPrinter printer{page_width, page_height};
    void Print() {
        print_job_sheet(controls, state, result_view, sheet_view, printer, "24.12.2024");
    }
};

} // namespace

// The default job: every row and its text, the two rules, the job title, both
// drawings black within their boxes on the page, the views' print settings
// kept and their printer given back.
TEST_F(JobSheetTest, DefaultJobPrintsRowsRulesTitleAndBothDrawings) {
    SetDefaultJob();
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(controls.LargeRadius, "14.1421");
    Print();

    // The page y below the Result view; the sheet block starts at 0.9 of it.
    const double pattern_top = 0.9 * 8 * line_height;
    const double below = std::trunc(pattern_top + k_result * result_view_height);
    const double sheet_top = 0.9 * below;
    const int sheet_row = static_cast<int>(sheet_top / line_height);
    const std::vector<TText> expected = {
        cell(1, 1, "Date: 24.12.2024"),
        cell(2, 1, "Cone Dimensions:"),
        cell(1, 2, "Diameter A: 20"),
        cell(2, 2, "Diameter B: 10"),
        cell(3, 2, "Height: 5"),
        cell(1, 3, "Angle: 45"),
        cell(2, 3, "Length: " + controls.SideLength),
        cell(3, 3, "Full Cone"),
        cell(2, 5, "Flat Pattern:"),
        cell(1, 6, "Part Number: 123456"),
        cell(2, 6, "Large Radius: 14.1421"),
        cell(3, 6, "Small Radius: 7.0711"),
        cell(1, 7, "Angle A: " + controls.AngleA),
        cell(2, 7, "Width X: " + controls.WidthX),
        cell(3, 7, "Height Y: " + controls.HeightY),
        cell(1, 8, "Inner Cord: " + controls.Cord),
        cell(1, sheet_row, "Sheet:100 X 200 = 30 pcs.   200 X 100 = 35 pcs."),
    };
    EXPECT_THAT(texts(printer), ElementsAreArray(expected));
    for (const std::string* label : {&controls.SideLength, &controls.AngleA, &controls.WidthX,
                                     &controls.HeightY, &controls.Cord})
        EXPECT_THAT(*label, Not(AnyOf(IsEmpty(), std::string("---"))));

    // The rules come first, under the date and under row 3.
    const auto lines = printer.Recording().Lines("line");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "line 240 36 3840 36 solid #ff000000 w6");
    EXPECT_EQ(lines[1], "line 240 72 3840 72 solid #ff000000 w6");

    // One job named for the part; the title given during the job by the
    // views does not rename it.
    EXPECT_EQ(printer.JobTitle(), "Cone-123456");
    const auto& events = printer.Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "title Cone-123456");
    EXPECT_EQ(events[1], "begindoc Cone-123456");
    EXPECT_EQ(events.back(), "enddoc");
    EXPECT_EQ(std::count(events.begin(), events.end(), "enddoc"), 1);
    EXPECT_FALSE(printer.Printing());

    // The pattern between the last row and the sheet line, the sheet after it.
    const std::size_t inner_cord = index_of_text(printer, "Inner Cord:");
    const std::size_t sheet_text = index_of_text(printer, "Sheet:");
    const std::size_t end = printer.Recording().Lines().size();
    const auto pattern = strokes(printer, inner_cord, sheet_text);
    const auto sheet = strokes(printer, sheet_text, end);
    EXPECT_GT(pattern.size(), 50u);
    EXPECT_GT(sheet.size(), 65u * 4); // 65 copies of four strokes at least
    const double right = 240 + 0.7 * page_width;
    expect_inside(pattern, 240, pattern_top, right, below, "pattern");
    const double sheet_bottom = sheet_top + k_sheet * sheet_view_height;
    expect_inside(sheet, 240, sheet_top, right, sheet_bottom, "sheet");
    EXPECT_LT(sheet_bottom, page_height);

    // The print settings stay; the views print on no printer of ours afterwards.
    for (TCadDraw* v : {&result_view, &sheet_view}) {
        EXPECT_TRUE(v->CadSettings().print_monochrome);
        EXPECT_FLOAT_EQ(v->CadSettings().print_stroke_width, 6);
        EXPECT_EQ(v->GetPrinter(), nullptr);
    }
}

// The pattern drawing's top-left corner sits at 7.2 line heights (0.9 x the
// line under row 7), the sheet drawing and its text row at 0.9 x the page y
// below the pattern view. Marker lines run along each view's top edge.
TEST_F(JobSheetTest, DrawingsStartWhereTheRowsSay) {
    // The pattern's marker 40 pixels down its view, clear of the rows beside its frame's top.
    const int marker_row[] = {40, 0};
    for (int k = 0; TCadDraw * v : {&result_view, &sheet_view}) {
        v->MakeLine(0, 0, 0, 50, 30, 0);
        v->SetExtents();
        v->ZoomAll();
        const int y = marker_row[k++];
        const TDPoint a = v->PixelToCoord(0, y), b = v->PixelToCoord(100, y);
        v->Elements().Clear();
        v->MakeLine(a.x, a.y, 0, b.x, b.y, 0);
    }
    state.sheet_width = 100;
    state.sheet_height = 200;
    Print();

    const auto lines = printer.Recording().Lines("line");
    ASSERT_EQ(lines.size(), 4u); // two rules, two markers
    const TStroke pattern = parse_line(lines[2]), sheet = parse_line(lines[3]);
    EXPECT_NEAR(pattern.x1, 240, 1);
    EXPECT_NEAR(pattern.y1, 7.2 * line_height + 40 * k_result, 1);
    EXPECT_NEAR(pattern.x2 - pattern.x1, 100 * k_result, 1);

    const double below = std::trunc(7.2 * line_height + k_result * result_view_height);
    EXPECT_NEAR(sheet.x1, 240, 1);
    EXPECT_NEAR(sheet.y1, 0.9 * below, 1);
    const TText row = texts(printer).back();
    EXPECT_EQ(row.top, std::floor(0.9 * below / line_height) * line_height);
    EXPECT_LE(row.top, sheet.y1);
    EXPECT_GT(row.top + line_height, sheet.y1);
}

// The nesting's lines of the counts line print under the sheet line, and the sheet drawing
// moves down by as many rows, so the best count stands with the layout it draws.
TEST_F(JobSheetTest, BestLayoutLinesPrintUnderTheSheetLine) {
    for (TCadDraw* v : {&result_view, &sheet_view}) {
        v->MakeLine(0, 0, 0, 50, 30, 0);
        v->SetExtents();
        v->ZoomAll();
    }
    state.sheet_width = 100;
    state.sheet_height = 200;
    controls.SheetWidth = "100";
    controls.SheetHeight = "200";
    Print();
    const double plain_top = parse_line(printer.Recording().Lines("line").back()).y1;
    const TText plain_row = texts(printer).back();

    RecordingPrinter paper{page_width, page_height};
    controls.Label17 = "Sheet:\r\n100 X 200 = 0 pcs.\r\nSheet:\r\n200 X 100 = 0 pcs.\r\n"
                       "Best: pairs along, piece at 0 = 9 pcs., 60.7 %\r\n"
                       "20 pcs. = 3 sheets, last 2 pcs., 44.4 %";
    print_job_sheet(controls, state, result_view, sheet_view, paper, "24.12.2024");
    const std::vector<TText> t = texts(paper);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[t.size() - 3], plain_row);
    EXPECT_EQ(t[t.size() - 2], (TText{plain_row.left, plain_row.top + line_height,
                                      "Best: pairs along, piece at 0 = 9 pcs., 60.7 %"}));
    EXPECT_EQ(t.back(), (TText{plain_row.left, plain_row.top + 2 * line_height,
                               "20 pcs. = 3 sheets, last 2 pcs., 44.4 %"}));
    EXPECT_NEAR(parse_line(paper.Recording().Lines("line").back()).y1, plain_top + 2 * line_height,
                1);
}

// Before any calculation: the captions show "---", and without a sheet size
// there is no sheet line and no sheet drawing, stale elements or not.
TEST_F(JobSheetTest, BeforeAnyCalculationNoResultsAndNoSheetBlock) {
    controls.FullCone = false;
    sheet_view.MakeLine(0, 0, 0, 10, 10, 0);
    sheet_view.SetExtents();
    sheet_view.ZoomAll();
    Print();

    std::vector<std::string> got;
    for (const TText& t : texts(printer))
        got.push_back(t.text);
    EXPECT_THAT(got, ElementsAreArray<std::string>(
                         {"Date: 24.12.2024", "Cone Dimensions:", "Diameter A: ", "Diameter B: ",
                          "Height: ", "Angle: ", "Length: ", "Half Cone", "Flat Pattern:",
                          "Part Number: ", "Large Radius: ---", "Small Radius: ---", "Angle A: ---",
                          "Width X: ---", "Height Y: ---", "Inner Cord: ---"}));
    EXPECT_EQ(printer.Recording().Count("line"), 2u); // the rules only
    EXPECT_EQ(printer.JobTitle(), "Cone-");
    EXPECT_EQ(printer.Events().back(), "enddoc");
}

// A part number is a line of text: the job file keeps a megabyte of it, the job sheet and its
// title print its first 200 characters and an ellipsis, never splitting a UTF-8 character.
TEST(PartNumber, ShownUpTo200CharactersWithAnEllipsis) {
    const std::string x200(200, 'X'), megabyte(1000000, 'X');
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"123456", "123456"},
        {x200, x200},
        {x200 + "Y", x200 + "\u2026"},
        {std::string(199, 'a') + "\u00e9\u00e9", std::string(199, 'a') + "\u00e9\u2026"},
        {std::string(200, 'a') + "\u00e9", std::string(200, 'a') + "\u2026"},
        {megabyte, x200 + "\u2026"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed.size());
        EXPECT_EQ(shown_part_number(typed), shown);
    }
    TTempFolder folder;
    TWindowControls c;
    c.PartNumber = megabyte;
    ASSERT_TRUE(save_data(folder.File("long.cone"), c, {}));
    TWindowControls back;
    ASSERT_TRUE(load_data(folder.File("long.cone"), back, {}));
    EXPECT_EQ(back.PartNumber, megabyte);
}

TEST_F(JobSheetTest, AMegabytePartNumberPrintsItsFirst200Characters) {
    controls.PartNumber = std::string(1000000, 'X');
    Print();
    const std::string shown = std::string(200, 'X') + "\u2026";
    EXPECT_EQ(printer.JobTitle(), "Cone-" + shown);
    bool printed = false;
    for (const TText& t : texts(printer)) {
        EXPECT_LT(t.text.size(), 300u) << t.text.substr(0, 40);
        printed = printed || t.text == "Part Number: " + shown;
    }
    EXPECT_TRUE(printed);
}

// The sheet line with the sizes as typed; a square sheet stops after its first count.
TEST(SheetLineTest, BothLayoutsOrOnlyTheFirstForASquare) {
    const struct {
        const char *width, *height;
        double w, h;
        int as_given, turned;
        const char* line;
    } cases[] = {
        {"100", "200", 100, 200, 30, 35, "Sheet:100 X 200 = 30 pcs.   200 X 100 = 35 pcs."},
        {"1000", "2000", 1000, 2000, 60, 63, "Sheet:1000 X 2000 = 60 pcs.   2000 X 1000 = 63 pcs."},
        {"100", "100", 100, 100, 15, 0, "Sheet:100 X 100 = 15 pcs."},
        {"100", "100.0", 100, 100, 15, 0, "Sheet:100 X 100.0 = 15 pcs."},
    };
    for (const auto& c : cases) {
        TWindowControls controls;
        controls.SheetWidth = c.width;
        controls.SheetHeight = c.height;
        TWindowState state;
        state.sheet_width = c.w;
        state.sheet_height = c.h;
        state.count_as_given = c.as_given;
        state.count_turned = c.turned;
        EXPECT_EQ(sheet_line(controls, state), c.line);
    }
}

// A calculated square sheet (clearance 0) prints one count and one layout.
TEST_F(JobSheetTest, SquareSheetPrintsItsFirstCountOnly) {
    SetDefaultJob();
    controls.ClearenceEdit = "0";
    controls.SheetHeight = "100";
    ASSERT_TRUE(Calculate());
    Print();
    EXPECT_EQ(texts(printer).back().text, "Sheet:100 X 100 = 15 pcs.");
}

// A calculation without a sheet size prints no sheet block.
TEST_F(JobSheetTest, EmptySheetSizeAfterCalculationPrintsNoSheetBlock) {
    SetDefaultJob();
    controls.SheetWidth.clear();
    controls.SheetHeight.clear();
    ASSERT_TRUE(Calculate());
    Print();
    EXPECT_EQ(texts(printer).back().text, "Inner Cord: " + controls.Cord);
    EXPECT_EQ(index_of_text(printer, "Sheet:"), printer.Recording().Lines().size());
}

namespace {

// A printer that fails at the first stroke, like a printer out of paper.
class FailingPrinter final : public Printer {
  public:
    int PageWidth() const override { return page_width; }
    int PageHeight() const override { return page_height; }
    Canvas& GetCanvas() override { return FCanvas; }
    void SetTitle(const std::string&) override {}
    std::string Title() const override { return {}; }
    void BeginDoc() override {
        if (FOpen) throw std::runtime_error("A print job is already open");
        FOpen = true;
        Events.emplace_back("begindoc");
    }
    void EndDoc() override {
        FOpen = false;
        Events.emplace_back("enddoc");
    }
    void Abort() override {
        FOpen = false;
        Events.emplace_back("abort");
    }
    bool Printing() const override { return FOpen; }
    std::vector<std::string> Events;

  private:
    class Broken final : public Canvas {
        [[noreturn]] static void fail() { throw std::runtime_error("out of paper"); }
        void BeginScene() override {}
        void EndScene() override {}
        void Clear(std::uint32_t) override {}
        void SetStrokeColor(std::uint32_t) override {}
        void SetStrokeThickness(double) override {}
        void SetDash(DashKind) override {}
        void SetFillColor(std::uint32_t) override {}
        void SetFont(const std::string&, double) override {}
        void DrawLine(QPointF, QPointF) override { fail(); }
        void DrawArc(QPointF, QPointF, double, double) override { fail(); }
        void DrawEllipse(const QRectF&) override { fail(); }
        void FillEllipse(const QRectF&) override { fail(); }
        void DrawRect(const QRectF&) override { fail(); }
        void FillRect(const QRectF&) override { fail(); }
        void DrawPolygon(const std::vector<QPointF>&) override { fail(); }
        void FillPolygon(const std::vector<QPointF>&) override { fail(); }
        QSizeF TextSize(const std::string&) override { return {6, 12}; }
        void FillText(const QRectF&, const std::string&, TextAlign, TextAlign) override {}
        void DrawBitmap(const QImage&, const QRectF&, const QRectF&) override { fail(); }
    } FCanvas;
    bool FOpen = false;
};

} // namespace

// A printer error drops the job, so that the next print can open one, and
// reaches the caller; the views get their own printer back.
TEST_F(JobSheetTest, PrinterErrorDropsTheJobAndIsPassedOn) {
    FailingPrinter failing;
    RecordingPrinter own(100, 100);
    result_view.SetPrinter(&own);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(
            print_job_sheet(controls, state, result_view, sheet_view, failing, "24.12.2024"),
            std::runtime_error);
    EXPECT_EQ(failing.Events, (std::vector<std::string>{"begindoc", "abort", "begindoc", "abort"}));
    EXPECT_EQ(result_view.GetPrinter(), &own);
    EXPECT_EQ(sheet_view.GetPrinter(), nullptr);
}

// The layout at 0.7 of the page width runs off the foot of the page when the
// window was made tall or the page is landscape; the drawings then shrink just
// enough to stay on it, with the nesting's lines under the sheet line too. A pattern alone
// fits a landscape page at 0.7.
TEST_F(JobSheetTest, TallViewsOrLandscapePageKeepTheDrawingsOnThePage) {
    const struct {
        int page_width, page_height;
        float view_height; // both views
        bool sheet, shrinks;
        bool plate = false;   // its rows of numbers move the drawings down
        bool nesting = false; // its lines under the sheet line move the sheet drawing down
    } cases[] = {
        {4800, 6800, 1000, true, true},
        {4800, 6800, 1000, false, true},
        {6800, 4800, result_view_height, true, true},
        {6800, 4800, result_view_height, false, false},
        {4800, 6800, 1000, true, true, true},
        {6800, 4800, result_view_height, true, true, false, true},
    };
    for (const auto& c : cases) {
        TJobFixture job;
        job.SetDefaultJob();
        if (!c.sheet) job.controls.SheetHeight.clear();
        if (c.plate) job.controls.Plate.Thickness = "2", job.controls.Plate.Units = "mm";
        ASSERT_TRUE(job.Calculate());
        if (c.nesting)
            job.controls.Label17 += "\r\nBest: pairs along = 40 pcs.\r\n50 pcs. = 2 sheets";
        job.result_view.Resize(result_view_width, c.view_height);
        job.sheet_view.Resize(sheet_view_width, c.view_height);
        // A marker along the bottom edge of the lower view.
        TCadDraw& lower = c.sheet ? job.sheet_view : job.result_view;
        const TDPoint a = lower.PixelToCoord(0, c.view_height),
                      b = lower.PixelToCoord(100, c.view_height);
        lower.MakeLine(a.x, a.y, 0, b.x, b.y, 0);
        RecordingPrinter paper(c.page_width, c.page_height);
        print_job_sheet(job.controls, job.state, job.result_view, job.sheet_view, paper, "today");

        const std::string what = std::to_string(c.page_width) + " x " +
                                 std::to_string(c.page_height) + (c.sheet ? " sheet" : "") +
                                 (c.plate ? " plate" : "") + (c.nesting ? " nesting" : "");
        const auto drawn = strokes(paper, 0, paper.Recording().Lines().size());
        ASSERT_GT(drawn.size(), 50u) << what;
        double lowest = 0;
        for (const TStroke& s : drawn)
            lowest = std::max({lowest, s.y1, s.y2});
        EXPECT_LE(lowest, c.page_height) << what;
        // The marker shows the foot of the lower view's frame only while the view keeps the
        // screen's framing: the Sheet view does; the Result view is framed anew when its paper
        // dimensions run past the frame, and then the marker moves up with its drawing.
        if (c.shrinks && c.sheet) { // to fit, not beyond: the lower view ends at the foot
            EXPECT_GT(lowest, 0.99 * c.page_height) << what;
        } else if (c.sheet) {
            EXPECT_NEAR(lowest, 7.2 * line_height + 0.7 * c.page_width * c.view_height / 472, 2)
                << what;
        }
        EXPECT_EQ(index_of_text(paper, "Sheet:") < paper.Recording().Lines().size(), c.sheet)
            << what;
    }
}

// A steep cone's pattern is narrow for its frame, and its width dimension hangs under the
// outline, lower than 0.9 of the frame's foot where the sheet line would print: the sheet line
// and the sheet drawing move down under the pattern's lowest stroke and clear of it, and on a
// page too short for that the drawings shrink so that the sheet still ends on the page.
TEST_F(JobSheetTest, SteepPatternsDimensionStaysClearOfTheSheetBlock) {
    // Pages of a tenth of the usual width, so that the rows are as tall beside the drawings as
    // they are on A4 paper: an upright page, and a landscape one too short for the drawings.
    const struct {
        int width, height;
        bool shrinks;
    } cases[] = {{456, 645, false}, {680, 480, true}};
    for (const auto [width, height, shrinks] : cases) {
        TJobFixture job;
        job.controls.DiameterA = "300", job.controls.DiameterB = "100";
        job.controls.HeightF = "600";
        job.controls.SheetWidth = "3000", job.controls.SheetHeight = "1500";
        ASSERT_TRUE(job.Calculate());
        // A marker along the bottom edge of the sheet's view, the lowest thing on the page.
        const TDPoint a = job.sheet_view.PixelToCoord(0, sheet_view_height),
                      b = job.sheet_view.PixelToCoord(100, sheet_view_height);
        job.sheet_view.MakeLine(a.x, a.y, 0, b.x, b.y, 0);
        RecordingPrinter paper(width, height);
        print_job_sheet(job.controls, job.state, job.result_view, job.sheet_view, paper, "today");

        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        const std::size_t sheet_line = index_of_text(paper, "Sheet:");
        const std::size_t end = paper.Recording().Lines().size();
        ASSERT_LT(sheet_line, end);
        const TText row = parse_text(paper.Recording().Lines()[sheet_line]);
        auto pattern = strokes(paper, index_of_text(paper, "Inner Cord"), sheet_line);
        const auto sheet = strokes(paper, sheet_line, end);
        ASSERT_GT(pattern.size(), 20u);
        // The small model right of the pattern prints with a finer black pen: not the pattern's.
        const std::string pattern_pen = pattern.front().pen;
        std::erase_if(pattern, [&](const TStroke& s) {
            return s.pen != pattern_pen && s.pen.find("#ff808080") == std::string::npos;
        });
        ASSERT_GT(sheet.size(), 20u);
        double pattern_lowest = 0, sheet_highest = height, sheet_lowest = 0;
        for (const TStroke& s : pattern)
            pattern_lowest = std::max({pattern_lowest, s.y1, s.y2});
        for (const TStroke& s : sheet) {
            sheet_highest = std::min({sheet_highest, s.y1, s.y2});
            sheet_lowest = std::max({sheet_lowest, s.y1, s.y2});
        }
        // The pattern's ink (the pen is a 800th of the page width) ends above the sheet line's
        // top, and the line is the first row clear of it; the sheet drawing under it.
        const double pen = width / 800.0;
        EXPECT_LT(pattern_lowest + pen / 2, row.top);
        EXPECT_LT(row.top, pattern_lowest + 2 * line_height);
        EXPECT_GE(sheet_highest, row.top);
        EXPECT_LE(sheet_lowest, height);
        if (shrinks) { // to fit, not beyond
            EXPECT_GT(sheet_lowest, 0.99 * height);
        }
    }
}

// A plate job adds its entries in the row under the dimensions and its numbers one to a cell
// from beside "Inner Cord" on, a number too wide for its column taking the next one too and
// one that would run off the page starting the next row; the drawings move down by the rows
// added. The rest of the page is the thin-sheet one.
TEST_F(JobSheetTest, PlateJobPrintsItsNumbersInCellsOfTheirOwn) {
    SetDefaultJob();
    controls.DiameterA = "1000", controls.DiameterB = "500", controls.HeightF = "500";
    controls.SheetWidth.clear(), controls.SheetHeight.clear();
    controls.Plate.Thickness = "10";
    controls.Plate.Units = "mm";
    controls.Plate.Material = "steel";
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(controls.PlateResults.size(), 7u);
    const auto number = [&](std::size_t k) {
        return controls.PlateResults[k].first + ": " + controls.PlateResults[k].second;
    };
    // Columns are 1600 wide and texts 6 a character here: 300 characters take two columns.
    controls.PlateResults[3].second = std::string(300, '9');
    Print();
    const std::vector<TText> t = texts(printer);
    auto has = [&](int column, int row, const std::string& text) {
        return std::find(t.begin(), t.end(), cell(column, row, text)) != t.end();
    };
    EXPECT_TRUE(has(1, 4, "Units: mm"));
    EXPECT_TRUE(has(2, 4, "Plate: 10 inside"));
    EXPECT_TRUE(has(2, 8, number(0)));
    EXPECT_TRUE(has(3, 8, number(1)));
    EXPECT_TRUE(has(1, 9, number(2)));
    EXPECT_TRUE(has(2, 9, number(3))); // over columns 2 and 3
    EXPECT_TRUE(has(1, 10, number(4)));
    EXPECT_TRUE(has(2, 10, number(5)));
    EXPECT_TRUE(has(3, 10, number(6)));
    EXPECT_EQ(t.size(), 16u + 2u + 7u);
    // Two rows added under "Inner Cord": the same pattern prints two rows lower than it does
    // on the same page without the plate's numbers.
    const auto top_of_pattern = [](RecordingPrinter& paper) {
        const auto drawn = strokes(paper, 0, paper.Recording().Lines().size());
        double top = page_height;
        for (std::size_t k = 2; k < drawn.size(); ++k) // after the two rules
            top = std::min({top, drawn[k].y1, drawn[k].y2});
        return top;
    };
    controls.PlateResults.clear();
    RecordingPrinter thin(page_width, page_height);
    print_job_sheet(controls, state, result_view, sheet_view, thin, "24.12.2024");
    EXPECT_NEAR(top_of_pattern(printer) - top_of_pattern(thin), 2 * line_height, 1);
}

// A piece is fitted to its view without dimensions around it, so it fills its frame to the top,
// which starts beside "Inner Cord": it moves down under the last row of text (a plate job's
// numbers included) and the page still holds everything.
TEST_F(JobSheetTest, APieceFillingItsFrameToTheTopPrintsUnderTheTexts) {
    const struct {
        bool plate;
        int height; // of the page, a fifth of the usual width; 700 is too short for 0.7
    } cases[] = {{false, page_height / 5}, {true, page_height / 5}, {false, 700}};
    for (const auto [plate, height] : cases) {
        TJobFixture job;
        job.controls.DiameterA = "1000", job.controls.DiameterB = "500";
        job.controls.HeightF = "400";
        job.controls.SheetWidth = "3000", job.controls.SheetHeight = "1500";
        if (plate) job.controls.Plate.Thickness = "10", job.controls.Plate.Units = "mm";
        TConeJob cone{job.controls, job.state, [](const std::string&) {}, &job.result_view,
                      &job.sheet_view};
        ASSERT_TRUE(CalculateClick(cone));
        TPiecesRequest rq;
        rq.segments_auto = true; // one piece: the whole pattern fits the sheet
        ASSERT_TRUE(pieces_stage(cone, rq).pieces);
        // A marker along the bottom edge of the sheet's view, the lowest thing on the page.
        const TDPoint a = job.sheet_view.PixelToCoord(0, sheet_view_height),
                      b = job.sheet_view.PixelToCoord(100, sheet_view_height);
        job.sheet_view.MakeLine(a.x, a.y, 0, b.x, b.y, 0);
        // A page of a fifth the width, so that the rows are as tall beside the drawing as they
        // are on paper.
        RecordingPrinter paper(page_width / 5, height);
        print_job_sheet(job.controls, job.state, job.result_view, job.sheet_view, paper, "today");

        SCOPED_TRACE(::testing::Message() << (plate ? "plate" : "thin sheet") << ", " << height);
        const std::size_t sheet_line = index_of_text(paper, "Sheet:");
        double texts_end = 0;
        for (const TText& t : texts(paper))
            if (!t.text.starts_with("Sheet:")) texts_end = std::max(texts_end, t.top + line_height);
        EXPECT_EQ(texts_end, (plate ? 11 : 9) * line_height);
        const auto piece = strokes(paper, index_of_text(paper, "Inner Cord"), sheet_line);
        ASSERT_GT(piece.size(), 20u);
        double top = height;
        for (const TStroke& s : piece)
            top = std::min({top, s.y1, s.y2});
        // The piece's dimension texts are its ink too.
        const auto& lines = paper.Recording().Lines();
        for (std::size_t i = index_of_text(paper, "Inner Cord"); i < sheet_line; ++i)
            if (dimension_text(lines[i])) top = std::min(top, parse_line(lines[i]).y1);
        // Under the texts; the piece's dimensions above it take the frame's top now, and the
        // frame is fitted round both, so the drawing may start lower than the texts' end.
        EXPECT_GE(top, texts_end);
        const auto all = strokes(paper, 0, paper.Recording().Lines().size());
        double lowest = 0;
        for (const TStroke& s : all)
            lowest = std::max({lowest, s.y1, s.y2});
        EXPECT_LE(lowest, height);
        if (height == 700) { // shrunk to fit, not beyond
            EXPECT_GT(lowest, 0.99 * height);
        }
    }
}

// A row of cells on the grid: each from its own column while it fits; one too wide for its
// column takes the next as well, pushing the cell after it to the next line; one that would run
// off the page starts the next line, from its own column if it fits there, else from the first.
// Columns are 1600 wide and texts 6 a character here.
TEST(JobSheetRow, CellsTooWideForTheirColumnsMoveOnInsteadOfOverlapping) {
    const std::string a(10, 'a'), wide(300, 'w'), c(10, 'c'), huge(700, 'h');
    const struct {
        std::vector<std::string> cells;
        int lines;
        std::vector<TText> printed;
    } cases[] = {
        {{a, a, a}, 1, {cell(1, 5, a), cell(2, 5, a), cell(3, 5, a)}},
        {{"", c}, 1, {cell(2, 5, c)}},
        {{a, wide, c}, 2, {cell(1, 5, a), cell(2, 5, wide), cell(3, 6, c)}},
        {{wide, a}, 2, {cell(1, 5, wide), cell(2, 6, a)}},
        {{"", "", wide}, 2, {cell(1, 6, wide)}},
        {{huge, a}, 2, {cell(1, 5, huge), cell(2, 6, a)}},
        {{}, 1, {}},
    };
    for (const auto& k : cases) {
        RecordingPrinter printer(page_width, page_height);
        const TJobSheetPage page = job_sheet_page(printer);
        EXPECT_EQ(print_row(printer, page, 5, k.cells), k.lines) << k.cells.size();
        EXPECT_EQ(texts(printer), k.printed);
    }
}
