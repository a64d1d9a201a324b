/*
 * Exercises the file helpers against real temporary folders: path clean-up, folder creation,
 * pattern listing, whole-file reads and writes, and deletion. Paths go in with either separator,
 * and failures are expected as FileError, in several cases with the path in the message. The write
 * and read tests also look at what an operation leaves behind, comparing folder contents and the
 * number of open descriptors after failures.
 */
#include "platform/store/file_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"

namespace gg {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
namespace fs = std::filesystem;

// Hidden names and folders are included, so a leftover temporary file shows up here. Directory
// order is unspecified, hence the sort before comparing with a fixed list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The count includes the descriptor the iterator itself holds while reading the folder. That extra
// one is present in each call, so compare two results rather than relying on one.
size_t openDescriptors() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Clean-up works on the text alone: "a/./b/../c" becomes "a/c" without either folder existing. A
// trailing slash goes, except where the slash is the whole path, and empty input stays empty.
TEST(Files, NormaliseTakesBothSeparators) {
    const std::pair<const char*, const char*> cases[] = {
        {"Shots\\2024\\a.png", "Shots/2024/a.png"},
        {"/data\\GlitterGallop/", "/data/GlitterGallop"},
        {"a//b\\\\c", "a/b/c"},
        {"a/./b/../c", "a/c"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(files::normalise(in), out) << in;
}

TEST(Files, FoldersAndExistence) {
    test::TempFolder temp;
    files::createFolder((temp / "a\\b\\c").string());
    files::createFolder(temp / "a/b/c");  // already there: fine
    EXPECT_TRUE(files::isFolder(temp / "a/b/c"));
    EXPECT_TRUE(files::exists((temp / "a\\b").string()));
    EXPECT_FALSE(files::exists(temp / "a/nothing"));

    temp.write("file", "x");
    EXPECT_TRUE(files::exists(temp / "file"));
    EXPECT_FALSE(files::isFolder(temp / "file"));
    // A file already holding the name, or standing where a parent folder is needed, is an error,
    // unlike a folder that is already there.
    EXPECT_THROW(files::createFolder(temp / "file"), FileError);
    EXPECT_THROW(files::createFolder(temp / "file/sub"), FileError);
}

TEST(Files, ListsFilesByPatternOptionallyWithSubfolders) {
    test::TempFolder temp;
    for (const char* name : {"a.png", "b.PNG", "c.jpg", "shot_01.png", ".hidden.png", "sub/d.png",
                             "sub/deeper/e.png", "folder.png/f.txt"}) {
        temp.write(name, "x");
    }
    // Results are made relative to the temporary folder so that files from subfolders keep their
    // prefix, such as "sub/d.png".
    auto names = [&](std::string_view pattern, bool recursive) {
        std::vector<std::string> out;
        for (const fs::path& p : files::listFiles(temp.path(), pattern, recursive)) {
            out.push_back(p.lexically_relative(temp.path()).string());
        }
        return out;
    };
    // Matching is case-sensitive, which drops b.PNG; a star also matches a leading dot, which
    // keeps .hidden.png; and folder.png is left out because it is a folder.
    EXPECT_THAT(names("*.png", false), UnorderedElementsAre("a.png", "shot_01.png", ".hidden.png"));
    EXPECT_THAT(names("*.png", true),
                UnorderedElementsAre("a.png", "shot_01.png", ".hidden.png", "sub/d.png", "sub/deeper/e.png"));
    EXPECT_THAT(names("shot_??.png", false), UnorderedElementsAre("shot_01.png"));
    EXPECT_EQ(names("*", false).size(), 5u);  // files only, not the folders
    // The five top-level files plus sub/d.png, sub/deeper/e.png and folder.png/f.txt make eight.
    EXPECT_EQ(names("*", true).size(), 8u);
    EXPECT_THAT(files::listFiles((temp / "sub").string() + "\\", "*.png", false).front().string(),
                HasSubstr("sub/d.png"));

    // A missing folder has to throw, since an empty list would look the same as a folder without
    // matches.
    try {
        files::listFiles(temp / "missing");
        ADD_FAILURE() << "listed a missing folder";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr((temp / "missing").string()));
    }
}

TEST(Files, ReadsBackEveryByteAndNamesTheFileOnError) {
    test::TempFolder temp;
    std::vector<unsigned char> bytes(256 * 3);
    // The cast wraps at 256, so the 768 bytes run through 0 to 255 three times, including NUL and
    // both line-ending characters.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i);
    files::writeAllBytes(temp / "all.bin", bytes);
    EXPECT_EQ(files::readAllBytes(temp / "all.bin"), bytes);
    // No folder "sub" exists here, so this write works only if "sub\\.." is removed from the path
    // before the file is opened.
    files::writeAllText((temp / "sub\\..\\text.txt").string(), "金币\n");
    EXPECT_EQ(files::readAllText(temp / "text.txt"), "金币\n");
    files::writeAllBytes(temp / "empty", {});
    EXPECT_TRUE(files::readAllBytes(temp / "empty").empty());

    const size_t descriptors = openDescriptors();
    for (const fs::path& bad : {temp / "missing.bin", temp.path()}) {
        try {
            files::readAllBytes(bad);
            ADD_FAILURE() << "read " << bad;
        } catch (const FileError& e) {
            EXPECT_THAT(e.what(), HasSubstr("'" + bad.string() + "'"));
        }
    }
    EXPECT_EQ(openDescriptors(), descriptors);  // the folder was opened, then closed on the error
}

TEST(Files, WritesReplaceTheFileWholeAndLeaveNoTemporaryFiles) {
    test::TempFolder temp;
    files::writeAllText(temp / "save.xml", "old");
    // A second name for the old file keeps the old content: the new one was written aside and renamed
    // over it, not truncated and rewritten in place.
    fs::create_hard_link(temp / "save.xml", temp / "old-link");
    files::writeAllText(temp / "save.xml", "new content");
    EXPECT_EQ(files::readAllText(temp / "save.xml"), "new content");
    EXPECT_EQ(files::readAllText(temp / "old-link"), "old");

    // Failed writes: a missing folder, and a folder in the way of the rename.
    fs::create_directories(temp / "in-the-way");
    temp.write("in-the-way/keep", "x");
    EXPECT_THROW(files::writeAllText(temp / "missing/save.xml", "x"), FileError);
    try {
        files::writeAllText(temp / "in-the-way", "x");
        ADD_FAILURE() << "wrote over a folder";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr((temp / "in-the-way").string()));
    }
    // The exact list also shows that the failed write into "missing" did not create that folder.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"in-the-way", "old-link", "save.xml"}));
    EXPECT_EQ(namesIn(temp / "in-the-way"), std::vector<std::string>{"keep"});
}

TEST(Files, DeleteIgnoresAMissingFile) {
    test::TempFolder temp;
    temp.write("shot.png", "x");
    files::deleteFile((temp / "shot.png").string());
    EXPECT_FALSE(fs::exists(temp / "shot.png"));
    EXPECT_NO_THROW(files::deleteFile(temp / "shot.png"));
    fs::create_directories(temp / "folder");
    // The folder is empty, a case std::filesystem::remove would delete without complaint, so
    // refusing it takes a check of its own.
    EXPECT_THROW(files::deleteFile(temp / "folder"), FileError);
}

}  // namespace
}  // namespace gg
