#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file/CStdioFile.h"
#include "platform/file/FileSystem.h"
#include "tests/support/TempHome.h"

namespace {

std::string OpenError(const std::string& path, unsigned flags) {
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path, flags, &error)) << path;
    return error.GetErrorMessage();
}

constexpr unsigned kCreate = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText;
constexpr unsigned kRead = CStdioFile::modeRead | CStdioFile::typeText;

TEST(FileError, EachTextComesFromItsRealCause) {
    TempHome home;
    const std::string root = home.Root();
    TempHome::WriteFile(root + "plain", "x");
    std::filesystem::create_directory_symlink(root + "loop", root + "loop");

    EXPECT_EQ(OpenError(root + "missing/list.txt", kCreate),
              root + "missing/list.txt contains an invalid path.");
    EXPECT_EQ(OpenError(root + "plain/list.txt", kCreate),
              root + "plain/list.txt contains an invalid path.");
    EXPECT_EQ(OpenError(root + "missing.txt", kRead), root + "missing.txt was not found.");
    EXPECT_EQ(OpenError(root, kCreate), "Access to " + root + " was denied.");
    EXPECT_EQ(OpenError(root + "loop/list.txt", kCreate),
              "An unknown error occurred while accessing " + root + "loop/list.txt.");
    EXPECT_EQ(OpenError("", kRead), "an unnamed file was not found.");
}

TEST(FileError, AReadOnlyFileIsRefusedAtTheOpen) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    TempHome home;
    const std::string path = home.Root() + "locked.txt";
    TempHome::WriteFile(path, "x");
    chmod(path.c_str(), 0444);
    EXPECT_EQ(OpenError(path, kCreate), "Access to " + path + " was denied.");
}

TEST(FileError, AFullDiskIsReportedWhenTheWriteFails) {
    CStdioFile file;
    ASSERT_TRUE(file.Open("/dev/full", kCreate));
    file.WriteString("Peippo\n");
    try {
        file.Close();
        FAIL() << "a full disk must not pass for a written file";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.GetErrorMessage(), "Disk full while accessing /dev/full.");
    }
}

TEST(FileError, CausesThatHaveNoEasyRealFormStillGetTheirText) {
    EXPECT_EQ(CFileException(CFileException::CauseOfErrno(ETXTBSY, "a"), "a").GetErrorMessage(),
              "A sharing violation occurred while accessing a.");
    EXPECT_EQ(CFileException(CFileException::CauseOfErrno(EROFS, "a"), "a").GetErrorMessage(),
              "Access to a was denied.");
}

TEST(FileError, TheMessageIsCutAt254Bytes) {
    EXPECT_EQ(CFileException(CFileException::fileNotFound, std::string(300, 'x'))
                  .GetErrorMessage()
                  .size(),
              254u);
}

TEST(TextFile, WritesCrLfAndReadsBothLineEnds) {
    TempHome home;
    const std::string path = JoinPath(home.Root(), "K\xE4ki.txt");
    CStdioFile out;
    ASSERT_TRUE(out.Open(path, kCreate));
    out.WriteString("one\ntwo\n");
    out.Close();
    EXPECT_EQ(TempHome::ReadFile(path), "one\r\ntwo\r\n");
    EXPECT_TRUE(std::filesystem::exists(home.Root() + "Käki.txt"));

    TempHome::WriteFile(path, "a\r\nb\nc\rd\r\n\r\nlast");
    CStdioFile in;
    ASSERT_TRUE(in.Open(path, kRead));
    std::vector<std::string> lines;
    for (std::string line; in.ReadString(line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c\rd", "", "last"}));
}

TEST(TextFile, AReplacedFileKeepsItsPermissions) {
    TempHome home;
    const std::string path = home.Root() + "list.txt";
    TempHome::WriteFile(path, "old");
    chmod(path.c_str(), 0640);
    CStdioFile out;
    ASSERT_TRUE(out.Open(path, kCreate));
    out.WriteString("new");
    out.Close();
    struct stat info {};
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TextFile, AListBehindALinkIsWrittenWhereItLives) {
    TempHome home;
    const std::string real = home.Root() + "kept/list.txt";
    const std::string link = home.Root() + "list.txt";
    TempHome::WriteFile(real, "old");
    std::filesystem::create_symlink(real, link);
    CStdioFile out;
    ASSERT_TRUE(out.Open(link, kCreate));
    out.WriteString("new\n");
    out.Close();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempHome::ReadFile(real), "new\r\n");
}

}  // namespace
