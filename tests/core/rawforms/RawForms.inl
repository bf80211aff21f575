// A file included into another source: its calls belong to whoever includes it.
namespace rawforms {

bool FromAnInlFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

} // namespace rawforms
