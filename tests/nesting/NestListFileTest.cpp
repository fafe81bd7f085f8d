// The nest list file: what is saved reads back, a shorter list saved over a longer one ends
// where it should, the rest of the file stays, job files are named from the list's folder,
// and a bad key is refused by its name.

#include "NestListFile.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Sizes are asserted first, so the loops stop before indexing past the shorter list.
void expect_same(const TNestListDocument& a, const TNestListDocument& b) {
    ASSERT_EQ(a.jobs.size(), b.jobs.size());
    for (std::size_t i = 0; i < a.jobs.size(); ++i) {
        EXPECT_EQ(a.jobs[i].job_file, b.jobs[i].job_file);
        EXPECT_EQ(a.jobs[i].quantity, b.jobs[i].quantity);
    }
    ASSERT_EQ(a.sheets.size(), b.sheets.size());
    for (std::size_t i = 0; i < a.sheets.size(); ++i) {
        EXPECT_EQ(a.sheets[i].width, b.sheets[i].width);
        EXPECT_EQ(a.sheets[i].height, b.sheets[i].height);
    }
    EXPECT_EQ(a.clearance, b.clearance);
    EXPECT_EQ(a.margin, b.margin);
}

} // namespace

TEST(NestListFile, WhatIsSavedReadsBackAndAShorterListEndsWhereItShould) {
    TTempFolder folder;
    const std::string file = folder.File("order.nest");
    // The file is seeded with a comment and an unrelated section so the test can check that saving
    // keeps text it does not own.
    write_bytes(file, "; kept\n[Other]\nKey=1\n");
    std::vector<std::string> said;
    // The sink gathers every message the saves report; a clean save is expected to report none.
    const TMessageSink sink = [&](const std::string& t) { said.push_back(t); };

    TNestListDocument long_list;
    long_list.jobs = {{"fan.cone", 6}, {"jobs/small cone.cone", 60}, {"/abs/c.cone", 1}};
    // 0.1 + 0.2 is not exactly 0.3 as a double, so an exact match on reading back shows the height
    // is written with full precision.
    long_list.sheets = {{1250, 2500}, {1000.5, 0.1 + 0.2}};
    long_list.clearance = 5;
    long_list.margin = 0.1;
    ASSERT_TRUE(save_nest_list(file, long_list, sink));
    TNestListLoad read = load_nest_list(file);
    ASSERT_TRUE(read.list) << read.refusal;
    expect_same(*read.list, long_list);

    // Saving the shorter list over the longer one must drop the old second and third jobs and the
    // second sheet; otherwise reading back would still show them.
    TNestListDocument short_list = long_list;
    short_list.jobs.resize(1);
    short_list.sheets.resize(1);
    ASSERT_TRUE(save_nest_list(file, short_list, sink));
    read = load_nest_list(file);
    ASSERT_TRUE(read.list) << read.refusal;
    expect_same(*read.list, short_list);
    const std::string text = read_bytes(file);
    EXPECT_THAT(text, HasSubstr("; kept\n"));
    EXPECT_THAT(text, HasSubstr("[Other]\nKey=1\n"));
    EXPECT_TRUE(said.empty());
}

TEST(NestListFile, JobFilesAreNamedFromTheListsFolder) {
    // Relative names resolve against the list's folder and ".." steps up a level, while absolute
    // names are kept; nest_job_name shortens a name only for files under that folder.
    EXPECT_EQ(nest_job_path("/shop/orders/a.nest", "jobs/fan.cone"), "/shop/orders/jobs/fan.cone");
    EXPECT_EQ(nest_job_path("/shop/orders/a.nest", "../fan.cone"), "/shop/fan.cone");
    EXPECT_EQ(nest_job_path("/shop/orders/a.nest", "/jobs/fan.cone"), "/jobs/fan.cone");
    EXPECT_EQ(nest_job_name("/shop/orders/a.nest", "/shop/orders/jobs/fan.cone"), "jobs/fan.cone");
    EXPECT_EQ(nest_job_name("/shop/orders/a.nest", "/shop/fan.cone"), "/shop/fan.cone");
}

TEST(NestListFile, ABadKeyIsRefusedByItsName) {
    TTempFolder folder;
    // Builds 101 numbered jobs, one more than the limit that the refusal names.
    std::string many = "[NestList]\n";
    for (int k = 1; k <= 101; ++k)
        many += "Job" + std::to_string(k) + "=a.cone\nQuantity" + std::to_string(k) + "=1\n";
    // Each case pairs file text with part of the refusal it must cause; the refusal names the bad
    // key and, for a sheet, quotes the bad value.
    const std::pair<std::string, const char*> cases[] = {
        {"[NestList]\nJob1=a.cone\nQuantity1=2\nJob2=b.cone\nQuantity2=x\n",
         "Quantity2 must be a whole number from 1 to 1000000"},
        {"[NestList]\nJob1=a.cone\nQuantity1=0\n", "Quantity1 must be"},
        {"[NestList]\nJob1=a.cone\nQuantity1=1000001\n", "Quantity1 must be"},
        {"[NestList]\nSheet1=1250 by 2500\n", "Sheet1 must be WIDTH x HEIGHT, not '1250 by 2500'"},
        {"[NestList]\nSheet1=0 x 2500\n", "Sheet1 must be WIDTH x HEIGHT"},
        {"[NestList]\nClearance=-1\n", "Clearance must be a number of 0 or more"},
        {"[NestList]\nMargin=wide\n", "Margin must be a number of 0 or more"},
        {many, "more than 100 jobs"},
    };
    for (const auto& [text, said] : cases) {
        SCOPED_TRACE(said);
        // Every case overwrites the same file, so no case reads another case's text.
        const std::string file = folder.File("bad.nest");
        write_bytes(file, text);
        const TNestListLoad read = load_nest_list(file);
        EXPECT_FALSE(read.list);
        // Each refusal contains the file path and a colon ahead of the reason.
        EXPECT_THAT(read.refusal, HasSubstr(file + ": "));
        EXPECT_THAT(read.refusal, HasSubstr(said));
    }
    // A missing file is refused rather than read as an empty list.
    EXPECT_THAT(load_nest_list(folder.File("none.nest")).refusal, HasSubstr("no such file"));
}
