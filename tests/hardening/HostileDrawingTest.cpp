// Drawing files from anywhere, beyond what the format tests already cover: a file of millions
// of lines and a last line of 100 MB read in bounded memory, odd line ends and bytes, absurd
// numbers in every numeric field of every format, broken IGES structure and misused DXF
// polylines. Every read must make only finite elements (checked in read_drawing).
#include "HardeningSupport.h"
#include "CadDrawFMXOps.h"
#include "IgesFile.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

using namespace hardening;

namespace {

class HostileDrawing : public TScratch {
  protected:
    std::string Read(int Type, const std::string& Bytes) {
        write_file(Path("in"), Bytes);
        return read_drawing(Type, Path("in"));
    }
};

// A point, a line and an arc, written by our own writer in the given format.
std::string sample(int Type, const std::string& File) {
    TCadDocument doc;
    make_element(doc.Elements, 1, 0xFFFF0000, 1, 2, 3, 0, 0, 0, 0, 1, 4, 0, 1);
    make_element(doc.Elements, 2, 0xFF0000FF, -1.5, 2.25, 0, 7, 8, 9, 0, 1, 5, 0, 1);
    make_element(doc.Elements, 3, 0xFF00FF00, 10, 20, 0, 5, 30, 120, 0, 1, 6, 0, 1);
    doc.Settings.cad_type = Type;
    EXPECT_TRUE(save_cad(doc.Settings, doc.Elements, File));
    return read_file(File);
}

std::string replace_all(std::string Text, const std::string& From, const std::string& To) {
    for (std::size_t at = Text.find(From); at != std::string::npos;
         at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
    return Text;
}

bool ends_with(const std::string& Text, const std::string& End) {
    return Text.size() >= End.size() &&
           Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

const char* format_name(int Type) {
    return Type == cad_cdl ? "CDL" : Type == cad_dxf ? "DXF" : "IGES";
}

} // namespace

// Two million lines: one point whose x is given a million times, then a line. The reader keeps
// one line at a time, so its peak grows by far less than the 38 MB file.
TEST_F(HostileDrawing, TwoMillionLineDxfReadsInBoundedMemory) {
    const std::string file = Path("big.dxf");
    const std::string head = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n3\n";     // 8 lines
    const std::string tail = "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n0\nEOF\n"; // 12 lines
    const std::string pair = "10\n1.2500000000000000000000000000000000\n";
    const int pairs = (2000000 - 8 - 12) / 2;
    {
        std::ofstream out(file, std::ios::binary);
        out << head;
        std::string chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += pair;
        for (int i = 0; i < pairs / 1000; ++i)
            out << chunk;
        for (int i = 0; i < pairs % 1000; ++i)
            out << pair;
        out << tail;
    }
    ASSERT_GT(std::filesystem::file_size(file), 38u << 20);
    const TChildResult child = run_in_child([&](FILE* out) {
        TCadDocument doc;
        doc.Settings.cad_type = cad_dxf;
        make_cad(doc.Settings, doc.Elements, file);
        std::fputs(describe_all(doc.Elements).c_str(), out);
        return 0;
    });
    ASSERT_EQ(child.ExitCode, 0);
    EXPECT_EQ(child.Text, "1 1.25 0 0 0 0 0 #ff00ff00 L3 t0 v1\n"
                          "2 1 2 0 3 4 0 #ff00ff00 L1 t1 v1\n");
    EXPECT_LT(child.PeakGrowthKiB, 8 * 1024);
}

// The last line of each format is 100 MB without a line end: what came before is read, and
// the reader's peak stays far below the line.
TEST_F(HostileDrawing, HundredMegabyteLastLineWithoutLineEnd) {
    const std::string endless(1 << 20, '7');
    for (int type : {cad_cdl, cad_dxf, cad_iges}) {
        const std::string file = Path("endless");
        const std::string plain = sample(type, Path("plain"));
        {
            std::ofstream out(file, std::ios::binary);
            out << plain;
            for (int i = 0; i < 100; ++i)
                out << endless;
        }
        const std::string expected = read_drawing(type, Path("plain"));
        const TChildResult child = run_in_child([&](FILE* out) {
            TCadDocument doc;
            doc.Settings.cad_type = type;
            make_cad(doc.Settings, doc.Elements, file);
            std::fputs(describe_all(doc.Elements).c_str(), out);
            return 0;
        });
        ASSERT_EQ(child.ExitCode, 0) << format_name(type);
        EXPECT_EQ(child.Text, expected) << format_name(type);
        EXPECT_LT(child.PeakGrowthKiB, 8 * 1024) << format_name(type);
    }
}

// Our own files with other line ends, a byte-order mark, blank lines at the end or no final
// line end read exactly as written.
TEST_F(HostileDrawing, LineEndsAndByteOrderMarkChangeNothing) {
    struct TVariant {
        const char* name;
        std::string (*change)(const std::string&);
    };
    const TVariant variants[] = {
        {"CR only",
         [](const std::string& t) {
             return replace_all(replace_all(t, "\r\n", "\n"), "\n", "\r");
         }},
        {"CR LF",
         [](const std::string& t) {
             return replace_all(replace_all(t, "\r\n", "\n"), "\n", "\r\n");
         }},
        {"byte-order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
        {"blank lines at the end", [](const std::string& t) { return t + "\n\n  \n\r\n"; }},
        {"no final line end",
         [](const std::string& t) { return t.substr(0, t.find_last_not_of("\r\n") + 1); }},
    };
    for (int type : {cad_cdl, cad_dxf, cad_iges}) {
        const std::string plain = sample(type, Path("plain"));
        const std::string expected = Read(type, plain);
        ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 3) << expected;
        for (const TVariant& v : variants)
            EXPECT_EQ(Read(type, v.change(plain)), expected) << format_name(type) << ", " << v.name;
    }
}

// A NUL byte makes the number it stands in no number (read as 0) and touches nothing else; a
// group code without its value at the end of a DXF file still makes the entity.
TEST_F(HostileDrawing, NulBytesAndAMissingLastValue) {
    const std::string nul(1, '\0');
    struct TCase {
        int type;
        std::string text;
        const char* expected;
    };
    std::string iges;
    write_igs(iges, "     116       1       1       1       0       0       0", "00000000D0000001");
    write_igs(iges, "     116       0       3       1       4", "D0000002");
    write_igs(iges, "116,1.5" + nul + ",2.0,3.0;", "1P0000001");
    const TCase cases[] = {
        // A POINT record of no fields is a point at the origin, colour 0 and layer 0 (252).
        {cad_cdl, "POINT  1.5" + nul + ",2,3,1,4\nPOINT  " + nul + "\nPOINT  4,5,6,1,4\n",
         "1 0 2 3 0 0 0 #ff008000 L4 t0 v1\n1 0 0 0 0 0 0 #ff000000 L252 t0 v1\n"
         "1 4 5 6 0 0 0 #ff008000 L4 t0 v1\n"},
        {cad_dxf,
         "0\nPOINT\n10\n1.5" + nul + "\n20\n2\n0\nPO" + nul +
             "INT\n10\n9\n0\nPOINT\n10\n4\n0\nEOF\n",
         "1 0 2 0 0 0 0 #ff00ff00 L1 t0 v1\n1 4 0 0 0 0 0 #ff00ff00 L1 t0 v1\n"},
        {cad_dxf, "0\nPOINT\n10\n1.5\n20", "1 1.5 0 0 0 0 0 #ff00ff00 L1 t0 v1\n"},
        {cad_dxf, "0\nLINE\n10\n1\n11\n2\n21\n", "2 1 0 0 2 0 0 #ff00ff00 L1 t1 v1\n"},
        {cad_iges, iges, "1 0 2 3 0 0 0 #ff00ff00 L4 t1 v1\n"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Read(c.type, c.text), c.expected) << format_name(c.type) << ": " << c.text;
}

namespace {

// One record of a format with its numeric fields, each a placeholder "@k@".
struct TRecordTemplate {
    int type;
    const char* name;
    std::string text;
    int fields;
};

std::string fill(std::string Text, int Fields, int Hostile, const std::string& Value) {
    for (int k = 1; k <= Fields; ++k)
        Text = replace_all(Text, "@" + std::to_string(k) + "@",
                           k == Hostile ? Value : std::to_string(k + 1));
    return Text;
}

std::string iges_record(const std::string& Entity, const std::string& Parameters,
                        const std::array<std::string, 4>& Directory) {
    // Directory: pointer, line font, colour, layer; the point after it is entry 3.
    auto col = [](const std::string& s) {
        return std::string(s.size() < 8 ? 8 - s.size() : 0, ' ') + s;
    };
    std::string t;
    write_igs(t,
              col(Entity) + col(Directory[0]) + col("1") + col(Directory[1]) + col("0") + col("0") +
                  col("0"),
              "00000000D0000001");
    write_igs(t, col(Entity) + col("0") + col(Directory[2]) + col("1") + col(Directory[3]),
              "D0000002");
    write_igs(t, "     116       2       1       1       0       0       0", "00000000D0000003");
    write_igs(t, "     116       0       3       1       5", "D0000004");
    write_igs(t, Entity + "," + Parameters + ";", "1P0000001");
    write_igs(t, "116,9.0,8.0,7.0;", "3P0000002");
    return t;
}

std::vector<TRecordTemplate> record_templates() {
    const std::string dxf_point = "0\nPOINT\n8\n5\n10\n9\n20\n8\n30\n7\n0\nEOF\n";
    std::vector<TRecordTemplate> t = {
        {cad_cdl, "LINE", "LINE   @1@,@2@,@3@,@4@,@5@,@6@,@7@,@8@,@9@,@10@\nPOINT  9,8,7,1,5\n",
         10},
        {cad_cdl, "ARC", "ARC    @1@,@2@,@3@,@4@,@5@,@6@,@7@,@8@,@9@,@10@,@11@\nPOINT  9,8,7,1,5\n",
         11},
        {cad_cdl, "CIRCLE", "CIRCLE @1@,@2@,@3@,@4@,@5@,@6@,@7@,@8@,@9@,@10@\nPOINT  9,8,7,1,5\n",
         10},
        {cad_cdl, "POINT", "POINT  @1@,@2@,@3@,@4@,@5@\nPOINT  9,8,7,1,5\n", 5},
        {cad_cdl, "VIEW", "VIEW   @1@,@2@,@3@,@4@,@5@,@6@,@7@,@8@,@9@,@10@\nPOINT  9,8,7,1,5\n",
         10},
        {cad_dxf, "LINE",
         "0\nLINE\n8\n@1@\n6\n@2@\n10\n@3@\n20\n@4@\n30\n@5@\n11\n@6@\n21\n@7@\n31\n@8@\n62\n@9@"
         "\n" +
             dxf_point,
         9},
        {cad_dxf, "ARC",
         "0\nARC\n8\n@1@\n6\n@2@\n10\n@3@\n20\n@4@\n30\n@5@\n40\n@6@\n50\n@7@\n51\n@8@\n62\n@9@\n"
         "210\n@10@\n220\n@11@\n230\n@12@\n" +
             dxf_point,
         12},
        {cad_dxf, "POLYLINE",
         "0\nPOLYLINE\n8\n@1@\n70\n@2@\n0\nVERTEX\n10\n@3@\n20\n@4@\n30\n@5@\n0\nVERTEX\n10\n@6@\n"
         "20\n@7@\n0\nSEQEND\n" +
             dxf_point,
         7},
        {cad_iges, "110", "", 10},
        {cad_iges, "100", "", 11},
        {cad_iges, "116", "", 7},
    };
    return t;
}

// The IGES records are built per value: the directory columns hold at most 8 characters.
std::string iges_text(const std::string& Entity, int Fields, int Hostile,
                      const std::string& Value) {
    const int parameters = Fields - 4;
    std::array<std::string, 4> directory{"1", "1", "3", "5"};
    if (Hostile > parameters) directory[static_cast<std::size_t>(Hostile - parameters - 1)] = Value;
    std::string p;
    for (int k = 1; k <= parameters; ++k)
        p += (k > 1 ? "," : "") + (k == Hostile ? Value : std::to_string(k + 1));
    return iges_record(Entity, p, directory);
}

} // namespace

// Each absurd number in each numeric field of each format. A text that is no number reads as
// 0 does; an overflow never reaches an element; the plain point after the record is read as
// it stands whatever came before it.
TEST_F(HostileDrawing, AbsurdNumbersInEveryNumericField) {
    const std::string digits400 = "9" + std::string(399, '0');
    const std::vector<std::string> no_numbers = {"nan", "inf", "0x1p3", "42xyz"};
    const std::vector<std::string> others = {"1e999", "-1e999", "1,5", digits400, "-" + digits400};
    for (const TRecordTemplate& r : record_templates()) {
        auto text = [&](int field, const std::string& value) {
            return r.type == cad_iges ? iges_text(r.name, r.fields, field, value)
                                      : fill(r.text, r.fields, field, value);
        };
        const std::string plain_point = Read(r.type, text(0, ""));
        const std::string point =
            plain_point.substr(plain_point.rfind('\n', plain_point.size() - 2) + 1);
        ASSERT_EQ(point.rfind("1 9 8 7 0 0 0", 0), 0u) << r.name << "\n" << plain_point;
        for (int field = 1; field <= r.fields; ++field) {
            const std::string as_zero = Read(r.type, text(field, "0"));
            for (const std::string& value : no_numbers) {
                EXPECT_EQ(Read(r.type, text(field, value)), as_zero)
                    << format_name(r.type) << " " << r.name << " field " << field << " = " << value;
            }
            for (const std::string& value : others) {
                // Too wide for a directory column: the line would no longer be one.
                if (r.type == cad_iges && field > r.fields - 4 && value.size() > 8) continue;
                const std::string got = Read(r.type, text(field, value));
                EXPECT_TRUE(ends_with(got, point))
                    << format_name(r.type) << " " << r.name << " field " << field << " = "
                    << value.substr(0, 10) << "\n"
                    << got;
            }
        }
    }
}

// IGES files whose structure is broken. A line the reader cannot place (too short for its
// section letter, or with a letter of no section) is skipped; counts in the file are never
// trusted; everything else reads as in the intact file.
TEST_F(HostileDrawing, BrokenIgesStructure) {
    const std::string plain = sample(cad_iges, Path("plain.igs"));
    const std::string expected = Read(cad_iges, plain);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < plain.size();) {
        const std::size_t end = plain.find('\n', at);
        lines.push_back(plain.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 16u) << plain; // S, G G, D x 8, P x 4 (124 and three), T
    auto join = [](const std::vector<std::string>& l) {
        std::string t;
        for (const std::string& s : l)
            t += s + "\n";
        return t;
    };
    const std::string factory_line = "2 0 0 0 0 0 0 #ff0000ff L5 t1 v1\n";
    auto without_line_record = [&](const std::string& text) {
        std::string e = expected;
        const std::size_t at = e.find("\n") + 1;
        return e.replace(at, e.find('\n', at) + 1 - at, factory_line) == text;
    };

    // The terminate line claims 99999999 directory and parameter lines, every entry 9999999
    // parameter lines. (Eight digits there would reach into column 25, read with the colour.)
    std::vector<std::string> l = lines;
    l.back() = "S0000001G0000002D99999999P99999999" + std::string(38, ' ') + "T0000001";
    for (std::size_t i = 4; i <= 10; i += 2)
        l[i].replace(24, 8, " 9999999");
    EXPECT_EQ(Read(cad_iges, join(l)), expected);

    // Every line cut to 72 columns: no line says its section.
    l = lines;
    for (std::string& s : l)
        s.resize(72);
    EXPECT_EQ(Read(cad_iges, join(l)), "");

    // The line's parameter line cut to 40 columns, its letter gone: the line keeps what the
    // factory made.
    l = lines;
    ASSERT_EQ(l[13].substr(0, 4), "110,");
    l[13].resize(40);
    EXPECT_PRED1(without_line_record, Read(cad_iges, join(l)));

    // Its record with a letter of no section.
    for (char letter : {'Q', ' '}) {
        l = lines;
        l[13][72] = letter;
        EXPECT_PRED1(without_line_record, Read(cad_iges, join(l))) << letter;
    }
    // With the directory letter it is taken for an entry of no known type, whose second line,
    // the arc's record, goes with it: both keep what the factory made.
    l = lines;
    l[13][72] = 'D';
    EXPECT_EQ(Read(cad_iges, join(l)), expected.substr(0, expected.find('\n') + 1) + factory_line +
                                           "3 0 0 0 0 0 360 #ff00ff00 L6 t1 v1\n");

    // Blank lines between the sections, between two entries and after T.
    l = lines;
    l.insert(l.begin() + 11, "");
    l.insert(l.begin() + 7, "");
    l.insert(l.begin() + 3, "   ");
    EXPECT_EQ(Read(cad_iges, join(l) + "\n\n\n"), expected);
}

// A VERTEX outside a polyline, a polyline without its SEQEND and a polyline opened inside
// another: the entities around them read as they stand.
TEST_F(HostileDrawing, MisusedPolylines) {
    const std::string line = "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n";
    const std::string point = "0\nPOINT\n10\n5\n20\n6\n";
    const std::string made_line = "2 1 2 0 3 4 0 #ff00ff00 L1 t1 v1\n";
    const std::string made_point = "1 5 6 0 0 0 0 #ff00ff00 L1 t0 v1\n";
    auto polyline = [](const std::string& flag, double x1, double x2) {
        return "0\nPOLYLINE\n70\n" + flag + "\n0\nVERTEX\n10\n" + std::to_string(x1) +
               "\n20\n1\n0\nVERTEX\n10\n" + std::to_string(x2) + "\n20\n1\n";
    };
    auto segment = [](double x1, double x2) {
        return "2 " + std::to_string(static_cast<int>(x1)) + " 1 0 " +
               std::to_string(static_cast<int>(x2)) + " 1 0 #ff00ff00 L1 t1 v1\n";
    };
    struct TCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    const TCase cases[] = {
        {"VERTEX without POLYLINE", "0\nVERTEX\n10\n9\n20\n9\n" + line + point + "0\nEOF\n",
         made_line + made_point},
        {"no SEQEND", polyline("0", 1, 4) + line + point + "0\nEOF\n",
         segment(1, 4) + made_line + made_point},
        {"closed, no SEQEND", polyline("1", 1, 4) + line + point + "0\nEOF\n",
         segment(1, 4) + made_line + made_point},
        {"no SEQEND at the end of the file", polyline("1", 1, 4), segment(1, 4)},
        {"POLYLINE inside POLYLINE",
         polyline("0", 1, 4) + polyline("0", 7, 8) + "0\nSEQEND\n" + line + "0\nEOF\n",
         segment(1, 4) + segment(7, 8) + made_line},
        {"SEQEND without POLYLINE", "0\nSEQEND\n" + line + point + "0\nEOF\n",
         made_line + made_point},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Read(cad_dxf, c.text), c.expected) << c.name;
}
