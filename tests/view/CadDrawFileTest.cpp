// The view's file interface: CadType, LoadFromFile and SaveToFile.
#include "CadDraw.h"
#include "DrawingFileSupport.h"

#include <system_error>

using namespace cadio_test;

class CadDrawFile : public TScratch {
  protected:
    TCadDraw View;
};

TEST_F(CadDrawFile, CadTypeStoresOnlyKnownFormats) {
    EXPECT_EQ(View.CadType(), 0);
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, 1}, {0, 1}, {-2, 1}};
    for (const auto& [value, stored] : cases) {
        View.SetCadType(value);
        EXPECT_EQ(View.CadType(), stored) << value;
    }
}

TEST_F(CadDrawFile, LoadFromFile) {
    make_element(View.Elements(), 1, 0xFF000000, 9, 9, 9, 0, 0, 0, 0, 0, 1, 0, 1);
    // A missing file: result 1, nothing changes.
    EXPECT_EQ(View.LoadFromFile(Path("none.cdl")), 1);
    EXPECT_EQ(View.Elements().Count(), 1);

    // CadType 0 reads CDL and stays 1; merge_cad is cleared first, so the drawing is replaced;
    // the plot window in use survives; colour 0 on a black background reads as silver.
    write_file(Path("a.cdl"), "POINT  1,2,3,0,1\nPOINT  4,5,6,0,1\n");
    View.CadSettings().merge_cad = true;
    View.CadSettings().current_plot_window = 3;
    View.SetBackgroundColor(0xFF000000);
    EXPECT_EQ(View.LoadFromFile(Path("a.cdl")), 0);
    EXPECT_EQ(View.CadType(), 1);
    ASSERT_EQ(View.Elements().Count(), 2);
    EXPECT_EQ(View.Elements()[0].LineColor(), 0xFFC0C0C0u);
    EXPECT_EQ(View.CadSettings().current_plot_window, 3);
    EXPECT_EQ(View.CadSettings().max_x, 4);

    // A folder opens but cannot be read: failure, and the drawing stays as it was.
    std::filesystem::create_directory(Path("folder.cdl"));
    for (int type : {1, 2, 3}) {
        View.SetCadType(type);
        EXPECT_EQ(View.LoadFromFile(Path("folder.cdl")), 2) << type;
        EXPECT_EQ(View.Elements().Count(), 2) << type;
        EXPECT_EQ(View.CadSettings().cdl_filename, Path("a.cdl")) << type;
        EXPECT_EQ(View.CadSettings().max_x, 4) << type;
    }
    View.SetCadType(1);

    // A file that is not what CadType says is no drawing: failure, the drawing stays.
    View.SetCadType(3);
    EXPECT_EQ(View.LoadFromFile(Path("a.cdl")), 2);
    EXPECT_EQ(View.Elements().Count(), 2);
}

TEST_F(CadDrawFile, SaveToFileWritesTheFormatOfCadType) {
    make_element(View.Elements(), 2, 0xFFFF0000, 0, 0, 0, 10, 5, 0, 0, 1, 1, 0, 1);
    View.SetCadType(2);
    View.SaveToFile(Path("line.dxf"));
    expect_golden("line.dxf", read_file(Path("line.dxf")));
    View.SetCadType(1);
    View.SaveToFile(Path("x.cdl"));
    EXPECT_EQ(read_file(Path("x.cdl")).rfind("VIEW   1,", 0), 0u);
    // A writer's error reaches the caller, whatever the format.
    EXPECT_THROW(View.SaveToFile(Path("no/dir/x.cdl")), std::system_error);
    View.SetCadType(2);
    EXPECT_THROW(View.SaveToFile(Path("no/dir/x.dxf")), std::system_error);
}
