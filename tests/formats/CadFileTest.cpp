// The pieces all three formats share: number fields, the format by extension, the colour
// tables, the reader dispatch and the line reader.
#include "AtomicFile.h"
#include "CadColorTables.h"
#include "CadTextFile.h"
#include "DrawingFileSupport.h"
#include "SvgFile.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cadio_test;

// item(n, line, cad_type) reads the n-th number field of a line. In CDL the keyword up to the
// first space is skipped, spaces inside a field are dropped, and D marks an exponent like E, so
// "1.5D2" is 1.5 × 10² = 150. Malformed text, the words nan and inf, hex, underflow and fields
// past the last comma all read 0. In IGES fields count from the line's start and only the first
// ';' ends the record.
TEST(CadFileFields, ItemReadsCdlAndIgesFields) {
    struct TCase {
        int n;
        const char* line;
        int cad_type;
        double expected;
    };
    const TCase cases[] = {
        {1, "POINT  .5,-.25,.0,10,1,1", cad_cdl, 0.5},
        {2, "POINT  .5,-.25,.0,10,1,1", cad_cdl, -0.25},
        {6, "POINT  .5,-.25,.0,10,1,1", cad_cdl, 1},
        {7, "POINT  .5,-.25,.0,10,1,1", cad_cdl, 0}, // beyond the last comma
        {1, "POINT  1 2, 3", cad_cdl, 12},           // spaces are ignored
        {1, "POINT1,2", cad_cdl, 0},                 // no space: the keyword is field 1
        {2, "POINT1,2", cad_cdl, 2},
        {1, "", cad_cdl, 0},
        {1, "X 1.5D2", cad_cdl, 150},
        {1, "X -2.5D-1", cad_cdl, -0.25},
        {1, "X 1.5Dx", cad_cdl, 1.5}, // an exponent that is no number
        {1, "X D3", cad_cdl, 0},
        {1, "X +7", cad_cdl, 7},
        {1, "X 12.", cad_cdl, 12},
        {1, "X 1e3", cad_cdl, 1000},
        {1, "X 1E-2", cad_cdl, 0.01},
        {1, "X 1e", cad_cdl, 0},
        {1, "X --1", cad_cdl, 0},
        {1, "X 1.2.3", cad_cdl, 0},
        {1, "X nan", cad_cdl, 0},
        {1, "X .006e333D-06e333", cad_cdl, 0}, // infinity times ten to minus infinity
        {1, "X inf", cad_cdl, 0},
        {1, "X 0x10", cad_cdl, 0},
        {1, "X 1e-999", cad_cdl, 0},
        {4, "116,1.0,2.0,.0;      3P0000002", cad_iges, 0},
        {1, "116,1.0,2.0,.0;      3P0000002", cad_iges, 116},
        {3, "116,1.0,2.0,.0;      3P0000002", cad_iges, 2},
        {2, "116,1.0,2.0;4.0;", cad_iges, 1}, // only the first ";" separates
        {4, "116,1.0,2.0;4.0;", cad_iges, 0},
        {22, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,", cad_iges, 22},
        {1, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,", cad_iges, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(item(c.n, c.line, c.cad_type), c.expected) << c.n << " of " << c.line;
    // Numbers too large to hold read as signed infinity, unlike the texts "inf" and "nan", which
    // read 0.
    EXPECT_EQ(item(1, "X 1e999", cad_cdl), std::numeric_limits<double>::infinity());
    EXPECT_EQ(item(1, "X -1e400", cad_cdl), -std::numeric_limits<double>::infinity());
    // A long decimal that underflows reads as 0 without any error.
    EXPECT_EQ(item(1,
                   "X 0.000000000000000000000000000000000000000000000000000000000000000000000"
                   "00000000000000000000000000000000000000000000000000000000000000000000000"
                   "00000000000000000000000000000000000000000000000000000000000000000000000"
                   "00000000000000000000000000000000000000000000000000000000000000000000000"
                   "000000000000000000000000000000000000000000000001",
                   cad_cdl),
              0);
}

// nint_field rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). It
// clamps to the int range and maps NaN to 0. trunc_field cuts toward zero, so -7.9 gives -7, and
// clamps likewise.
TEST(CadFileFields, IntegerFieldsRoundHalvesToEvenAndStayInRange) {
    EXPECT_EQ(nint_field(2.5), 2);
    EXPECT_EQ(nint_field(3.5), 4);
    EXPECT_EQ(nint_field(-2.5), -2);
    EXPECT_EQ(nint_field(1e300), INT_MAX);
    EXPECT_EQ(nint_field(-std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(nint_field(std::nan("")), 0);
    EXPECT_EQ(trunc_field(-7.9), -7);
    EXPECT_EQ(trunc_field(1e20), INT_MAX);
}

// Only ".cdl" and ".igs" are recognised, in any letter case, and only on the last path component.
// Everything else, ".iges" and names without an extension included, falls back to DXF.
TEST(CadFileFormat, ChosenByExtension) {
    EXPECT_EQ(cad_type_from_extension("a.cdl"), cad_cdl);
    EXPECT_EQ(cad_type_from_extension("/x/A.CdL"), cad_cdl);
    EXPECT_EQ(cad_type_from_extension("a.IGS"), cad_iges);
    EXPECT_EQ(cad_type_from_extension("a.dxf"), cad_dxf);
    EXPECT_EQ(cad_type_from_extension("a.txt"), cad_dxf);
    EXPECT_EQ(cad_type_from_extension("noext"), cad_dxf);
    EXPECT_EQ(cad_type_from_extension("dir.cdl/file"), cad_dxf);
    EXPECT_EQ(cad_type_from_extension("a.iges"), cad_dxf);
}

// bg is the drawing background passed to the set_ functions, since some colours depend on it.
TEST(CadFileColours, TablesBothWays) {
    const TAlphaColor bg = 0xFFEEF5FD;
    // Every CDL colour reads back as itself.
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(get_cdl_color(set_cdl_color(code, bg)), code);
    // A colour not in the CDL table reads as code 10 rather than failing.
    EXPECT_EQ(get_cdl_color(0xFF123456), 10);
    EXPECT_EQ(get_cdl_color(0xFF00FF00), 10);
    // A code outside 0..15 gives one fixed colour whatever the background.
    EXPECT_EQ(set_cdl_color(17, bg), 0xFF008000u);

    // DXF numbers 1 to 15 round-trip. Number 3 is left out here, and the checks below pin down
    // which colours read as 3.
    for (int number = 1; number < 16; ++number) {
        if (number != 3) {
            EXPECT_EQ(get_dxf_color(set_dxf_color(number, bg)), number);
        }
    }
    EXPECT_EQ(get_dxf_color(0), 0);
    EXPECT_EQ(get_dxf_color(0xFF000000), 3);
    EXPECT_EQ(get_dxf_color(0xFF00FF00), 3);
    // Number 0 follows the background: with bg it is 0xFF000000, but on a 0xFF000000 background it
    // becomes 0xFFC0C0C0 instead, which differs from that background.
    EXPECT_EQ(set_dxf_color(0, bg), 0xFF000000u);
    EXPECT_EQ(set_dxf_color(0, 0xFF000000), 0xFFC0C0C0u);
    EXPECT_EQ(set_dxf_color(16, bg), 0xFFFFFFFFu);
    EXPECT_EQ(set_dxf_color(17, bg), 0xFF00FF00u);

    // These pairs fix how each colour, including some not in the table, is read as an IGES colour
    // number.
    const std::pair<TAlphaColor, int> iges[] = {
        {0xFF000000, 0}, {0xFFFF0000, 2}, {0xFF800000, 2}, {0xFF00FF00, 3},
        {0xFF123456, 3}, {0xFF000080, 4}, {0xFF0000FF, 4}, {0xFF808000, 5},
        {0xFFFFFF00, 5}, {0xFFFF00FF, 6}, {0xFF800080, 6}, {0xFF00FFFF, 7},
        {0xFF008080, 7}, {0xFFC0C0C0, 8}, {0xFFFFFFFF, 8}, {0xFF808080, 8}};
    for (const auto& [colour, number] : iges)
        EXPECT_EQ(get_igs_color(colour), number) << std::hex << colour;
    // The expected colour per IGES number 0..15. Numbers 9 to 15 repeat colours already given for
    // lower numbers, and 2 repeats 1, so this direction does not round-trip.
    const TAlphaColor read[] = {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00,
                                0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF,
                                0xFFFFFFFF, 0xFFFF0000, 0xFFFFFF00, 0xFF00FFFF,
                                0xFF00FF00, 0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF};
    for (int number = 0; number < 16; ++number)
        EXPECT_EQ(set_iges_color(number), read[number]) << number;
    // Numbers outside 0..15, negative ones included, give the same fallback colour.
    EXPECT_EQ(set_iges_color(16), 0xFF00FF00u);
    EXPECT_EQ(set_iges_color(-1), 0xFF00FF00u);
}

class CadFileDispatch : public TScratch {};

TEST_F(CadFileDispatch, ResetsTheArcViewsAndPicksTheReader) {
    TCadDocument d;
    // The matrix is emptied first so the reset to the identity below shows.
    d.Settings.arc_view[1].m = {};
    // An empty name: only the views are reset.
    EXPECT_EQ(make_cad(d.Settings, d.Elements, ""), -1);
    EXPECT_TRUE(d.Settings.arc_view[1].valid);
    EXPECT_EQ(d.Settings.arc_view[1].m, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    for (int n = 2; n <= 4; ++n)
        EXPECT_FALSE(d.Settings.arc_view[static_cast<std::size_t>(n)].valid);

    // cad_type 0 (or any unknown value) reads CDL and becomes 1.
    write_file(Path("p.cdl"), "POINT  1,2,3,0,1\n");
    // cad_type values 0 and 7 both read as CDL and are rewritten to cad_cdl. The count stays 1
    // over both reads, so the second read replaces the first one's elements.
    for (int type : {0, 7}) {
        d.Settings.cad_type = type;
        EXPECT_EQ(make_cad(d.Settings, d.Elements, Path("p.cdl")), 0);
        EXPECT_EQ(d.Settings.cad_type, cad_cdl);
        EXPECT_EQ(d.Elements.Count(), 1);
    }
    // The same text is no DXF: the read fails and the drawing stays.
    d.Settings.cad_type = cad_dxf;
    // A failed DXF read still returns 0, so the element count is what shows the drawing was kept.
    EXPECT_EQ(make_cad(d.Settings, d.Elements, Path("p.cdl")), 0);
    EXPECT_EQ(d.Elements.Count(), 1);
}

// A drawing read from its bytes in memory is the drawing read from the file: the same
// elements, settings and report, refusals included.
TEST_F(CadFileDispatch, BytesReadLikeTheFile) {
    // Every fixture except the .sh scripts, from both fixture folders.
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {fixture("."), fixture("peer")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".sh")
                files.push_back(entry.path());
    // The header bytes are taken by explicit length, a NUL byte is appended on its own, then a
    // text LINE record. Both paths must report this file as binary.
    write_file(Path("binary.dxf"),
               std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0') + "0\nLINE\n");
    write_file(Path("empty.igs"), "");
    files.push_back(Path("binary.dxf"));
    files.push_back(Path("empty.igs"));
    // More than six files are required, so a missing fixture folder fails instead of passing with
    // nothing compared.
    ASSERT_GT(files.size(), 6u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = read_file(file);
        // The type comes from the extension, so each file reaches its own reader, and both
        // documents start from the same type.
        const int type = cad_type_from_extension(file.string());
        TCadDocument a, b;
        a.Settings.cad_type = b.Settings.cad_type = type;
        TReadReport ra, rb;
        // The same background goes to both reads, since colour reading can depend on it.
        const int from_file = make_cad(a.Settings, a.Elements, file.string(), 0xFFEEF5FD, &ra);
        const int from_bytes =
            make_cad_from_bytes(b.Settings, b.Elements, bytes, file.string(), 0xFFEEF5FD, &rb);
        EXPECT_EQ(from_file, from_bytes);
        ASSERT_EQ(a.Elements.Count(), b.Elements.Count());
        for (int i = 0; i < a.Elements.Count(); ++i)
            EXPECT_EQ(describe(a.Elements[i]), describe(b.Elements[i]));
        EXPECT_EQ(ra.Skipped, rb.Skipped);
        EXPECT_EQ(ra.Problem, rb.Problem);
        EXPECT_EQ(a.Settings.metric_machine, b.Settings.metric_machine);
        EXPECT_EQ(a.Settings.cdl_filename, b.Settings.cdl_filename);
        for (std::size_t v = 0; v < a.Settings.arc_view.size(); ++v)
            EXPECT_EQ(a.Settings.arc_view[v].m, b.Settings.arc_view[v].m);
        if (file.filename() == "binary.dxf") {
            EXPECT_NE(rb.Problem.find("binary"), std::string::npos);
        }
    }
}

// save_cad picks the writer by cad_type. The unknown values 0 and 9 write CDL, like cad_cdl
// itself.
TEST_F(CadFileDispatch, SaveWritesTheFormatOfCadType) {
    TCadDocument d;
    add(d, 1, 0xFF00FF00, 1, 2, 0);
    const std::pair<int, const char*> kinds[] = {{0, "VIEW   1"},
                                                 {cad_cdl, "VIEW   1"},
                                                 {9, "VIEW   1"},
                                                 {cad_dxf, "  0\r\nSECTION"},
                                                 {cad_iges, "S0000001\n1H,,1H;"}};
    for (const auto& [type, start] : kinds) {
        d.Settings.cad_type = type;
        ASSERT_TRUE(save_cad(d.Settings, d.Elements, Path("x")));
        const std::string text = read_file(Path("x"));
        // In IGES the start line holds 72 columns of text before its sequence tag S0000001, so the
        // tag is found at offset 72, just before the global section's first line.
        const std::size_t at = type == cad_iges ? 72 : 0;
        EXPECT_EQ(text.find(start), at) << type;
    }
}

// The bytes made in memory are the bytes a save writes, in every format: for each drawing
// fixture, and for a drawing large enough to be written in several pieces.
TEST_F(CadFileDispatch, BytesWrittenLikeTheFile) {
    std::vector<std::pair<std::string, std::unique_ptr<TCadDocument>>> drawings;
    for (const auto& folder : {fixture("."), fixture("peer")})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".sh") continue;
            auto d = std::make_unique<TCadDocument>();
            d->Settings.cad_type = cad_type_from_extension(entry.path().string());
            // Only fixtures that read to at least one element are kept. A failed read returns with
            // the document still empty.
            make_cad(d->Settings, d->Elements, entry.path().string());
            if (d->Elements.Count() > 0)
                drawings.emplace_back(entry.path().filename().string(), std::move(d));
        }
    ASSERT_GT(drawings.size(), 6u);
    auto large = std::make_unique<TCadDocument>();
    // 4000 elements whose type alternates between 2 and 3 while the other fields cycle, so
    // neighbouring elements differ.
    for (int i = 0; i < 4000; ++i)
        add(*large, 2 + i % 2, 0xFF00FF00, i * 0.125, -i / 3.0, 10 + i % 7, 1 + i % 5, 30, 90);
    // Non-default header settings, so any header field that the two paths write differently would
    // show.
    large->Settings.dxf_insunits = 4;
    large->Settings.metric_machine = true;
    drawings.emplace_back("large", std::move(large));
    for (const auto& [label, d] : drawings) {
        for (int type : {cad_cdl, cad_dxf, cad_iges}) {
            SCOPED_TRACE(label + " as " + std::to_string(type));
            const std::string name = Path("out");
            d->Settings.cad_type = type;
            // cdl_filename is cleared, so the check below shows that save_cad_to_bytes sets it to
            // the name given, as the save does.
            d->Settings.cdl_filename.clear();
            const std::string bytes = save_cad_to_bytes(d->Settings, d->Elements, name);
            EXPECT_EQ(d->Settings.cdl_filename, name);
            // The same name is used for the file, so the IGES start line, which names the file, is
            // equal on both sides.
            ASSERT_TRUE(save_cad(d->Settings, d->Elements, name));
            EXPECT_EQ(read_file(name), bytes);
        }
    }
}

// A read that fails leaves the drawing as it was: its elements and what the readers set.
TEST_F(CadFileDispatch, AFailedReadLeavesTheDrawingAsItWas) {
    // A folder named like a drawing file makes every reader fail to read it.
    std::filesystem::create_directory(Path("folder.dxf"));
    for (int type : {cad_cdl, cad_dxf, cad_iges}) {
        for (bool merge : {false, true}) {
            TCadDocument d;
            add(d, 2, 0xFF00FF00, 1, 2, 0, 5, 7, 0);
            d.Settings.cdl_filename = "earlier.dxf";
            d.Settings.metric_machine = true;
            d.Settings.arc_view[2].valid = true;
            d.Settings.cad_type = type;
            d.Settings.merge_cad = merge;
            const int result = make_cad(d.Settings, d.Elements, Path("folder.dxf"));
            // Only the CDL reader reports the system error, EISDIR. DXF and IGES return 0, so the
            // drawing's state is what is checked.
            EXPECT_EQ(result, type == cad_cdl ? EISDIR : 0) << type << merge;
            ASSERT_EQ(d.Elements.Count(), 1) << type << merge;
            EXPECT_EQ(describe(d.Elements[0]), "2 1 2 0 5 7 0 #ff00ff00 L1 t1 v1");
            EXPECT_EQ(d.Settings.cdl_filename, "earlier.dxf");
            EXPECT_TRUE(d.Settings.metric_machine);
            EXPECT_TRUE(d.Settings.arc_view[2].valid);
            EXPECT_EQ(d.Settings.merge_cad, merge);
            // The extents stay those of the one element, whose far corner is (5, 7).
            EXPECT_EQ(d.Settings.max_x, 5);
            EXPECT_EQ(d.Settings.max_y, 7);
        }
    }
}

// Merging adds the file's elements after the drawing's and widens the extents over both.
TEST_F(CadFileDispatch, MergeAddsToTheDrawing) {
    write_file(Path("p.cdl"), "POINT  -4,-3,0,0,1\n");
    TCadDocument d;
    add(d, 1, 0xFF00FF00, 9, 8, 0);
    d.Settings.merge_cad = true;
    d.Settings.cad_type = cad_cdl;
    ASSERT_EQ(make_cad(d.Settings, d.Elements, Path("p.cdl")), 0);
    ASSERT_EQ(d.Elements.Count(), 2);
    // The drawing's element stays first and the file's element comes after it.
    EXPECT_EQ(d.Elements[0].GetCoord(1), 9);
    EXPECT_EQ(d.Elements[1].GetCoord(1), -4);
    // The extents now span both: -4 from the file and 9 from the drawing.
    EXPECT_EQ(d.Settings.min_x, -4);
    EXPECT_EQ(d.Settings.max_x, 9);
    // The merged element can be found by its ID, so merging registers the new IDs.
    EXPECT_EQ(d.Elements.FindItemID(d.Elements[1].ID()), &d.Elements[1]);
}

// Saving in every format: a link is written through to the file it names, the file keeps
// its mode, and a FIFO is written into rather than replaced.
class SaveTarget : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        add(Doc, 2, 0xFF00FF00, 1, 2, 0, 5, 7, 0);
    }
    // What the drawing's writer makes of it in a plain new file.
    std::string Expected(int type) {
        // Expected also sets cad_type, which Body reads. Each format's expectation must therefore
        // be made before its results are compared.
        Doc.Settings.cad_type = type;
        EXPECT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("plain")));
        return Body(read_file(Path("plain")));
    }
    // The text without the IGES start line, which names the file.
    std::string Body(const std::string& text) const {
        // Dropping everything up to the first newline removes the IGES start line, so files saved
        // under different names compare equal.
        return Doc.Settings.cad_type == cad_iges ? text.substr(text.find('\n') + 1) : text;
    }
    TCadDocument Doc;
};

TEST_F(SaveTarget, LinksModesAndFifos) {
    namespace fs = std::filesystem;
    for (int type : {cad_cdl, cad_dxf, cad_iges}) {
        const std::string expected = Expected(type);
        const std::string tag = std::to_string(type);
        fs::create_directory(Path("d" + tag));

        // A relative link to a link to a 0600 file.
        write_file(Path("d" + tag + "/real"), "earlier");
        fs::permissions(Path("d" + tag + "/real"), fs::perms::owner_read | fs::perms::owner_write);
        // link1 is relative to its own folder and link2 points to link1, so the save must follow
        // two links to reach d<type>/real.
        fs::create_symlink("d" + tag + "/real", Path("link1-" + tag));
        fs::create_symlink("link1-" + tag, Path("link2-" + tag));
        ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("link2-" + tag))) << tag;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path("link1-" + tag)))) << tag;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path("link2-" + tag)))) << tag;
        EXPECT_EQ(Body(read_file(Path("d" + tag + "/real"))), expected) << tag;
        EXPECT_EQ(fs::status(Path("d" + tag + "/real")).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << tag;
        // Only the real file is left in its folder, so no temporary file stays next to the target.
        EXPECT_EQ(files_in(Path("d" + tag)), 1) << tag; // no temporary file left

        // A dangling link makes the file it names.
        fs::create_symlink("d" + tag + "/new", Path("dangling-" + tag));
        ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("dangling-" + tag))) << tag;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path("dangling-" + tag)))) << tag;
        EXPECT_EQ(Body(read_file(Path("d" + tag + "/new"))), expected) << tag;

        // A FIFO with a reader waiting: the text goes through it and the FIFO stays.
        const std::string fifo = Path("fifo-" + tag);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The read end is opened nonblocking first, so this open returns at once and the save
        // finds a reader on the FIFO.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, fifo)) << tag;
        std::string got;
        char buffer[4096];
        // Reads until read returns 0 when the writer has closed, or -1 when nothing more is
        // waiting.
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        ::close(reader);
        EXPECT_EQ(Body(got), expected) << tag;
        EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo) << tag;
    }
}

// Every writer says why it could not write, in the system's words, and leaves the earlier
// file as it was.
TEST_F(SaveTarget, FailuresSayWhyAndKeepTheEarlierFile) {
    // Fifty more elements make every format's output larger than the 300-byte limit set below.
    for (int i = 0; i < 50; ++i)
        add(Doc, 2, 0xFF000000, i, i, 0, i + 1, i + 1, 0);
    // Returns the system_error's text, or "written" when nothing was thrown.
    const auto reason = [&](const std::string& extension, const std::string& name) {
        try {
            if (extension == "svg")
                write_svg(elements_drawing(Doc.Settings, Doc.Elements, TLengthUnit::Millimetre),
                          name);
            else
                save_cad(Doc.Settings, Doc.Elements, name);
        } catch (const std::system_error& e) {
            return std::string(e.what());
        }
        return std::string("written");
    };
    write_file(Path("old"), "earlier");
    for (const auto& [type, extension] :
         {std::pair{cad_cdl, "cdl"}, {cad_dxf, "dxf"}, {cad_iges, "igs"}, {0, "svg"}}) {
        Doc.Settings.cad_type = type;
        EXPECT_THAT(reason(extension, Path("no/dir/x")),
                    ::testing::HasSubstr("No such file or directory"))
            << extension;
        {
            // While limit is in scope, a write past 300 bytes fails and the message must name
            // "File too large".
            TFileSizeLimit limit(300);
            EXPECT_THAT(reason(extension, Path("old")), ::testing::HasSubstr("File too large"))
                << extension;
        }
        EXPECT_EQ(read_file(Path("old")), "earlier") << extension;
        // Dir still holds only "old", so a failed save leaves no temporary file.
        EXPECT_EQ(files_in(Dir), 1) << extension;
    }
}

TEST_F(SaveTarget, AFolderIsRefusedAndNothingIsLeft) {
    std::filesystem::create_directory(Path("folder"));
    TAtomicFile file;
    // Create on a folder fails with EISDIR, and save_cad turns that failure into a thrown
    // system_error.
    EXPECT_FALSE(file.Create(Path("folder")));
    EXPECT_EQ(file.Error(), EISDIR);
    Doc.Settings.cad_type = cad_cdl;
    EXPECT_THROW(save_cad(Doc.Settings, Doc.Elements, Path("folder")), std::system_error);
    // Dir still holds just the folder.
    EXPECT_EQ(files_in(Dir), 1);
}

// Deleted elements stay out of every format: read back, only the others return.
TEST_F(SaveTarget, DeletedElementsAreNotWritten) {
    add(Doc, 1, 0xFF00FF00, 3, 4, 0);
    add(Doc, 3, 0xFF00FF00, 0, 0, 0, 2, 0, 90);
    // Element 0 from SetUp is marked deleted, so of the three elements only the two added here
    // should be written.
    Doc.Elements.MarkDeleted(0);
    for (int type : {cad_cdl, cad_dxf, cad_iges}) {
        Doc.Settings.cad_type = type;
        ASSERT_TRUE(save_cad(Doc.Settings, Doc.Elements, Path("d"))) << type;
        TCadDocument back;
        back.Settings.cad_type = type;
        make_cad(back.Settings, back.Elements, Path("d"));
        ASSERT_EQ(back.Elements.Count(), 2) << type;
        // The survivors come back in their saved order, type 1 before type 3.
        EXPECT_EQ(back.Elements[0].Etype(), 1) << type;
        EXPECT_EQ(back.Elements[1].Etype(), 3) << type;
    }
}

class LineReader : public TScratch {};

TEST_F(LineReader, LineEndsCapAndUnread) {
    // This text has every kind of line end (LF, CRLF, a lone CR, and CR CR LF giving "d" then an
    // empty line), a 5001-character line and a last line with no line end.
    const std::string text = "a\nb\r\nc\rd\r\r\ne" + std::string(5000, 'x') + "\nlast";
    write_file(Path("t"), text);
    // The same lines from the file and from its bytes in memory.
    for (const bool in_memory : {false, true}) {
        SCOPED_TRACE(in_memory ? "bytes" : "file");
        // The 100 caps line length: the long line comes back as its first 100 characters, "e" and
        // 99 x, and the rest of it is dropped.
        TLineReader reader(100);
        if (in_memory)
            reader.OpenBytes(text);
        else
            ASSERT_TRUE(reader.Open(Path("t")));
        // Size is the whole input in bytes, the same for a file and for bytes.
        EXPECT_EQ(reader.Size(), text.size());
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.ReadLine(line)) {
            lines.emplace_back(line);
            // After the second line, Unread steps back one line, so the next ReadLine gives "b"
            // again. That repeat is not stored, which is why expected holds one "b".
            if (lines.size() == 2) {
                reader.Unread();
                ASSERT_TRUE(reader.ReadLine(line));
                EXPECT_EQ(line, "b");
            }
        }
        const std::vector<std::string> expected = {
            "a", "b", "c", "d", "", "e" + std::string(99, 'x'), "last"};
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(reader.Error(), 0);
    }
    TLineReader missing;
    // A failed Open leaves the system error, here ENOENT, in Error.
    EXPECT_FALSE(missing.Open(Path("none")));
    EXPECT_EQ(missing.Error(), ENOENT);
}

TEST_F(LineReader, CrLfSplitAcrossTheReadBuffer) {
    // The buffer holds 256 KiB: put a CR as its last byte and the LF after it.
    std::string text(256 * 1024 - 1, 'y');
    text += "\r\nz\n";
    write_file(Path("t"), text);
    TLineReader reader(1 << 20);
    ASSERT_TRUE(reader.Open(Path("t")));
    std::string_view line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.size(), 256u * 1024 - 1);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "z");
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(LineReader, AtomicFileReplacesOnlyOnCommit) {
    write_file(Path("f"), "old");
    {
        TAtomicFile file;
        ASSERT_TRUE(file.Create(Path("f")));
        // The file is dropped at the end of this scope without Commit.
        file.Write("new");
        // Dropped without Commit: the old file stays and no temporary file is left.
    }
    EXPECT_EQ(read_file(Path("f")), "old");
    EXPECT_EQ(files_in(Dir), 1);
    TAtomicFile file;
    ASSERT_TRUE(file.Create(Path("f")));
    file.Write("new");
    // Only Commit replaces "f". Afterwards Dir again holds just the one file.
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(read_file(Path("f")), "new");
    EXPECT_EQ(files_in(Dir), 1);
}
