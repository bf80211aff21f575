#pragma once
// A file the program did not make at one of its side names, for the passes
// that must take another name and go on: the user's notes, or another
// user's empty file hard-linked there, as anyone may do in a folder all may
// write to (1777, as /tmp). Needs a run as root, as the suites have.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace testenv {

// The other user: nobody.
inline constexpr uid_t kAnotherUser = 65534;

struct NotTheProgramsFile {
    NotTheProgramsFile(std::string at, std::string others, bool another)
        : side(std::move(at)), theirs(std::move(others)), anotherUser(another)
    {
    }
    std::string side;    // where it lies
    std::string theirs;  // another user's file beside it, linked at `side`
    bool anotherUser = false;
    std::string bytes;   // what it holds

    // Puts it at `side` afresh (what an earlier case left goes first).
    void Plant()
    {
        std::filesystem::remove(side);
        std::filesystem::remove(theirs);
        bytes = anotherUser ? "" : "Meine Notizen\n";
        const std::string at = anotherUser ? theirs : side;
        FILE* f = std::fopen(at.c_str(), "wb");
        ASSERT_NE(f, nullptr) << at;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        if (!anotherUser)
            return;
        ASSERT_EQ(::chown(theirs.c_str(), kAnotherUser, kAnotherUser), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
        ASSERT_EQ(::link(theirs.c_str(), side.c_str()), 0);
    }

    // It holds its bytes, owner and links as planted.
    void ExpectKept() const
    {
        struct stat st {};
        ASSERT_EQ(::stat(side.c_str(), &st), 0) << side;
        EXPECT_EQ(static_cast<int64_t>(st.st_size), static_cast<int64_t>(bytes.size()));
        std::string now(bytes.size(), '\0');
        FILE* f = std::fopen(side.c_str(), "rb");
        ASSERT_NE(f, nullptr) << side;
        now.resize(std::fread(now.data(), 1, now.size(), f));
        std::fclose(f);
        EXPECT_EQ(now, bytes);
        EXPECT_EQ(st.st_uid, anotherUser ? kAnotherUser : ::getuid());
        EXPECT_EQ(st.st_nlink, anotherUser ? 2u : 1u);
    }
};

// A folder all may write to, as /tmp.
inline void MakeShared(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
}

// The list is the user's own file still, with the mode it had.
inline void ExpectTheUsersOwn(const std::string& list, mode_t mode)
{
    struct stat st {};
    ASSERT_EQ(::stat(list.c_str(), &st), 0) << list;
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_nlink, 1u);
}

// No hidden work name of the program's is left in `folder`.
inline void ExpectNoHiddenWorkFile(const std::string& folder)
{
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(e.path().filename().string().starts_with(".TIRVO-") &&
                     e.path().filename().string().ends_with(".~tmp"))
            << e.path() << " left";
}

} // namespace testenv
