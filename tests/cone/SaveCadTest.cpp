// The Save Cad command: format by extension, the Result view's dimensions left out, and one
// message when the file cannot be written.
#include "CadDraw.h"
#include "DrawingFileSupport.h"
#include "SaveCad.h"

using namespace cadio_test;

// Each test gets a fresh Result and Sheet; Sink appends every reported message to Messages, so a
// test can count exactly how many were sent.
class SaveCad : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        // The pattern outline on layer 1, its dimensioning on layer 2.
        make_element(Result.Elements(), 2, 0xFF000000, 0, 0, 0, 10, 0, 0, 0, 1, 1, 0, 1);
        // This line and the text element below sit on layer 2, so a save of the Result view must
        // leave both of them out.
        make_element(Result.Elements(), 2, 0xFF1300DB, 0, -2, 0, 10, -2, 0, 0, 1, 2, 0, 1);
        make_element(Result.Elements(), 5, 0xFF1300DB, 5, -3, 1, 1, 0, 0, 0, 1, 2, "A", 1);
        // Sheet's arc and line are on layers 1 and 2; both must appear in its DXF, because only
        // the Result view drops layer 2.
        make_element(Sheet.Elements(), 3, 0xFF000000, 0, 0, 0, 5, 0, 90, 0, 1, 1, 0, 1);
        make_element(Sheet.Elements(), 2, 0xFF000000, 0, 0, 0, 100, 0, 0, 0, 1, 2, 0, 1);
    }
    TCadDraw Result, Sheet;
    std::vector<std::string> Messages;
    TMessageSink Sink = [this](const std::string& m) { Messages.push_back(m); };
};

TEST_F(SaveCad, ViewByTab) {
    // Tab 1 picks Result and tab 2 picks Sheet; any other tab gives no view.
    EXPECT_EQ(save_cad_view(1, Result, Sheet), &Result);
    EXPECT_EQ(save_cad_view(2, Result, Sheet), &Sheet);
    EXPECT_EQ(save_cad_view(0, Result, Sheet), nullptr);
    EXPECT_EQ(save_cad_view(3, Result, Sheet), nullptr);
}

TEST_F(SaveCad, FormatByExtensionAndNameAsGiven) {
    // The extension picks the type without regard to case: igs gives 3, cdl gives 1, and any other
    // extension or none gives 2, which writes the DXF text checked below.
    const std::pair<const char*, int> cases[] = {{"p.igs", 3}, {"p.IGS", 3}, {"p.txt", 2}, {"p", 2},
                                                 {"p.dxf", 2}, {"p.CDL", 1}, {"p.Cdl", 1}};
    for (const auto& [name, type] : cases) {
        // Each save sets Result's CadType to the chosen format and writes the file under the name
        // exactly as given.
        ASSERT_TRUE(save_cad_file(Result, Result, Path(name), Sink)) << name;
        EXPECT_EQ(Result.CadType(), type) << name;
        EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
    }
    EXPECT_EQ(read_file(Path("p.txt")).rfind("  0\r\nSECTION", 0), 0u);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SaveCad, ResultDimensionsAreLeftOutAndShownAgain) {
    ASSERT_TRUE(save_cad_file(Result, Result, Path("r.cdl"), Sink));
    // Only the layer-1 line follows the four VIEW records; the layer-2 line and text are gone.
    EXPECT_EQ(read_file(Path("r.cdl")), "VIEW   1,1,0,0,0,1,0,0,0,1\nVIEW   2,1,0,0,0,0,-1,0,1,0\n"
                                        "VIEW   3,0,0,1,1,0,0,0,1,0\nVIEW   4,0,0,0,0,0,0,0,0,0\n"
                                        "LINE   .0,.0,.0,10.0,.0,.0,0,1,1,1\n");
    // Layer 2 is visible again after the save, so it is hidden only while the file is written.
    EXPECT_TRUE(Result.CadSettings().visible_layer[2]);
    // The Sheet view keeps its own layer 2.
    ASSERT_TRUE(save_cad_file(Sheet, Result, Path("s.dxf"), Sink));
    const std::string sheet = read_file(Path("s.dxf"));
    EXPECT_NE(sheet.find("ARC\r\n8\r\n1\n"), std::string::npos);
    EXPECT_NE(sheet.find("LINE\r\n8\r\n2\n"), std::string::npos);
    EXPECT_TRUE(Result.CadSettings().visible_layer[2]);
}

TEST_F(SaveCad, FailureGivesOneMessageAndKeepsTheEarlierFile) {
    // Every format fails the same way on a missing directory: one message that names the path and
    // gives the system error text.
    for (const char* name : {"no/dir/x.cdl", "no/dir/x.dxf", "no/dir/x.igs"}) {
        Messages.clear();
        EXPECT_FALSE(save_cad_file(Result, Result, Path(name), Sink));
        ASSERT_EQ(Messages.size(), 1u) << name;
        EXPECT_NE(Messages[0].find(Path(name)), std::string::npos) << Messages[0];
        EXPECT_NE(Messages[0].find("No such file or directory"), std::string::npos) << Messages[0];
        EXPECT_TRUE(Result.CadSettings().visible_layer[2]);
    }
    write_file(Path("old.dxf"), "earlier");
    // A hundred extra elements push the DXF past the 100-byte limit set below.
    for (int i = 0; i < 100; ++i)
        make_element(Sheet.Elements(), 1, 0xFF000000, i, i, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    Messages.clear();
    {
        // The limit holds only inside this scope; the failed write must leave the earlier contents
        // of old.dxf in place.
        TFileSizeLimit limit(100);
        EXPECT_FALSE(save_cad_file(Sheet, Result, Path("old.dxf"), Sink));
    }
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(read_file(Path("old.dxf")), "earlier");
    EXPECT_TRUE(Result.CadSettings().visible_layer[2]);
}
