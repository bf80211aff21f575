/*
 * Keeps a small registry as tab-separated records in one text file. Each reading call loads and
 * parses that file; each change loads it, edits the Store in memory and writes the whole file back
 * through save. Callers' paths go through fullKey first, so every lookup compares full paths that
 * start with the root's name. The settings functions at the end are a thin layer over the same
 * records below HKEY_CURRENT_USER.
 */
#include "platform/registry.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace platform::registry {

namespace {

// One record per line: "K<TAB>key path" for a key, "V<TAB>key path<TAB>name<TAB>kind<TAB>data"
// for a value. Key paths start with the root's name and compare without case.
struct Store {
    std::vector<std::string> keys;
    // The key is the full path, root name included, in its unescaped form.
    struct Val { std::string key, name; Value v; };
    std::vector<Val> values;
    // false when the file exists but could not be read: it is never replaced
    bool readable = true;
};

const char* rootName(Root r)
{
    switch (r) {
    case Root::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case Root::CurrentUser: return "HKEY_CURRENT_USER";
    case Root::LocalMachine: return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

// Backslashes at both ends are dropped so that one key has one spelling: CurrentUser with
// "\Software\X\" gives "HKEY_CURRENT_USER\Software\X", and an empty path gives the root's name
// alone. Doubled backslashes inside the path stay.
std::string fullKey(Root r, std::string_view sub)
{
    std::string s(sub);
    while (!s.empty() && s.back() == '\\')
        s.pop_back();
    while (!s.empty() && s.front() == '\\')
        s.erase(0, 1);
    return s.empty() ? std::string(rootName(r)) : std::string(rootName(r)) + "\\" + s;
}

// Tabs part the fields and line breaks the records, so neither may stand raw in a name or text.
// The backslash is doubled so that unescape can tell a real one from an escape: Software\X is
// stored as Software\\X.
std::string escape(std::string_view s)
{
    std::string o;
    for (char c : s) {
        if (c == '\\') o += "\\\\";
        else if (c == '\t') o += "\\t";
        else if (c == '\n') o += "\\n";
        else if (c == '\r') o += "\\r";
        else o += c;
    }
    return o;
}

std::string unescape(std::string_view s)
{
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            o += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            o += s[i];
        }
    }
    return o;
}

std::vector<std::string> splitTabs(const std::string& l)
{
    std::vector<std::string> f;
    size_t start = 0;
    // Running one step past the last character closes the final field too. Empty fields are kept,
    // so a value with an empty name and empty text still has the five fields load asks for.
    for (size_t i = 0; i <= l.size(); ++i)
        if (i == l.size() || l[i] == '\t') {
            f.push_back(l.substr(start, i - start));
            start = i + 1;
        }
    return f;
}

Store load()
{
    Store st;
    int err = 0;
    auto text = ReadTextFile(StorePath(), kSettings, &err);
    if (!text) {
        // Only a missing file counts as an empty store that save may create; after any other error
        // the store is empty but barred from writing.
        st.readable = err == ENOENT;
        return st;
    }
    for (const auto& line : SplitLines(*text)) {
        // Lines with another shape or an unknown kind are skipped, so they are gone after the next
        // save.
        auto f = splitTabs(line);
        if (f.size() == 2 && f[0] == "K")
            st.keys.push_back(unescape(f[1]));
        else if (f.size() == 5 && f[0] == "V") {
            Store::Val v{unescape(f[1]), unescape(f[2]), {}};
            if (f[3] == "sz") { v.v.kind = Kind::String; v.v.text = unescape(f[4]); }
            else if (f[3] == "expand_sz") { v.v.kind = Kind::ExpandString; v.v.text = unescape(f[4]); }
            else if (f[3] == "dword") { v.v.kind = Kind::Dword; v.v.dword = static_cast<uint32_t>(std::strtoul(f[4].c_str(), nullptr, 10)); }
            else continue;
            st.values.push_back(std::move(v));
        }
    }
    return st;
}

bool save(const Store& st)
{
    // After a failed read the Store is empty, and writing it would wipe out what the file holds.
    if (!st.readable)
        return false;
    std::string out;
    for (const auto& k : st.keys)
        out += "K\t" + escape(k) + "\r\n";
    for (const auto& v : st.values) {
        out += "V\t" + escape(v.key) + "\t" + escape(v.name) + "\t";
        if (v.v.kind == Kind::Dword) out += "dword\t" + std::to_string(v.v.dword);
        else out += std::string(v.v.kind == Kind::ExpandString ? "expand_sz" : "sz") + "\t" + escape(v.v.text);
        out += "\r\n";
    }
    std::string path = StorePath();
    EnsureFolder(std::filesystem::path(path).parent_path().string());
    return WriteFileAtomic(path, out);
}

bool hasKey(const Store& st, const std::string& k)
{
    for (const auto& x : st.keys)
        if (IEquals(x, k))
            return true;
    return false;
}

// Adds the path level by level from the root: for HKEY_CURRENT_USER\A\B it adds HKEY_CURRENT_USER,
// then HKEY_CURRENT_USER\A, then the full path, leaving out those already there in any case.
void addKeyWithParents(Store& st, const std::string& k)
{
    size_t pos = 0;
    while (true) {
        pos = k.find('\\', pos + 1);
        std::string part = pos == std::string::npos ? k : k.substr(0, pos);
        if (!hasKey(st, part))
            st.keys.push_back(part);
        if (pos == std::string::npos)
            break;
    }
}

// An existing value is replaced in place and keeps its position and the stored spelling of its
// name; a new one goes to the end. This keeps key and name pairs unique.
void put(Store& st, const std::string& k, std::string_view name, const Value& val)
{
    addKeyWithParents(st, k);
    for (auto& v : st.values)
        if (IEquals(v.key, k) && IEquals(v.name, name)) {
            v.v = val;
            return;
        }
    st.values.push_back({k, std::string(name), val});
}

bool setValue(Root root, std::string_view subKey, std::string_view name, const Value& val)
{
    Store st = load();
    put(st, fullKey(root, subKey), name, val);
    return save(st);
}

std::string settingKey(std::string_view app, std::string_view section)
{
    // With an empty section the path ends in a backslash, which fullKey trims, so it then means
    // the key of the application itself.
    return "Software\\VB and VBA Program Settings\\" + std::string(app) + "\\" + std::string(section);
}

} // namespace

int Refusal()
{
    const int err = OpenRefusal(StorePath(), kSettings);
    return err == ENOENT ? 0 : err;
}

std::string StorePath()
{
    // A variable that is set but empty counts as not set, here and for XDG_CONFIG_HOME.
    if (const char* p = std::getenv("TIRVO_REGISTRY"); p && *p)
        return p;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else
        base = std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return base + "/TIRVO2022/registry.ini";
}

bool KeyExists(Root root, std::string_view subKey)
{
    std::string k = fullKey(root, subKey);
    // A root exists even without a record in the store, and is answered without loading it.
    return k == rootName(root) || hasKey(load(), k);
}

bool CreateKey(Root root, std::string_view subKey)
{
    Store st = load();
    std::string k = fullKey(root, subKey);
    if (hasKey(st, k))
        return true;
    addKeyWithParents(st, k);
    return save(st);
}

std::optional<Value> Query(Root root, std::string_view subKey, std::string_view valueName)
{
    Store st = load();
    std::string k = fullKey(root, subKey);
    for (const auto& v : st.values)
        if (IEquals(v.key, k) && IEquals(v.name, valueName))
            return v.v;
    return std::nullopt;
}

bool SetString(Root root, std::string_view subKey, std::string_view valueName, std::string_view text, Kind kind)
{
    Value v;
    // Any kind but ExpandString is stored as String, so a text never ends up under a number kind.
    v.kind = kind == Kind::ExpandString ? Kind::ExpandString : Kind::String;
    v.text = std::string(text);
    return setValue(root, subKey, valueName, v);
}

bool SetDword(Root root, std::string_view subKey, std::string_view valueName, uint32_t value)
{
    Value v;
    v.kind = Kind::Dword;
    v.dword = value;
    return setValue(root, subKey, valueName, v);
}

bool DeleteValue(Root root, std::string_view subKey, std::string_view valueName)
{
    Store st = load();
    std::string k = fullKey(root, subKey);
    for (auto it = st.values.begin(); it != st.values.end(); ++it)
        if (IEquals(it->key, k) && IEquals(it->name, valueName)) {
            st.values.erase(it);
            return save(st);
        }
    // A value that is not there counts as deleted, and the file is not rewritten.
    return true;
}

bool DeleteKey(Root root, std::string_view subKey)
{
    Store st = load();
    std::string k = fullKey(root, subKey);
    // Matches the key and all below it. The backslash right after the prefix is required, so
    // deleting ...\App takes ...\App\X but leaves ...\Apple.
    auto under = [&](const std::string& x) {
        return IEquals(x, k) || (x.size() > k.size() && x[k.size()] == '\\' && IEquals(x.substr(0, k.size()), k));
    };
    std::erase_if(st.keys, under);
    // Query looks only at the values, so those left behind would still be found after their key is
    // gone.
    std::erase_if(st.values, [&](const Store::Val& v) { return under(v.key); });
    return save(st);
}

std::vector<std::string> ValueNames(Root root, std::string_view subKey)
{
    std::vector<std::string> names;
    std::string k = fullKey(root, subKey);
    // The loop keeps the temporary Store alive until it ends, since its range is bound to a member
    // of it.
    for (const auto& v : load().values)
        if (IEquals(v.key, k))
            names.push_back(v.name);
    return names;
}

std::string GetSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view def)
{
    auto v = Query(Root::CurrentUser, settingKey(app, section), key);
    // Another kind, ExpandString included, gives the default; a stored empty text is returned as
    // it is.
    if (!v || v->kind != Kind::String)
        return std::string(def);
    return v->text;
}

bool SaveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value)
{
    return SetString(Root::CurrentUser, settingKey(app, section), key, value);
}

bool SaveSettings(std::string_view app, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& keysAndValues)
{
    Store st = load();
    const std::string k = fullKey(Root::CurrentUser, settingKey(app, section));
    // All pairs go into one loaded Store before the single save; when a key occurs twice, the
    // later value wins.
    for (const auto& [key, value] : keysAndValues) {
        Value v;
        v.kind = Kind::String;
        v.text = value;
        put(st, k, key, v);
    }
    return save(st);
}

bool DeleteSetting(std::string_view app, std::string_view section, std::optional<std::string_view> key)
{
    // An empty key is still a key and names the value with the empty name; only an absent one
    // deletes the section with everything below it.
    if (key)
        return DeleteValue(Root::CurrentUser, settingKey(app, section), *key);
    return DeleteKey(Root::CurrentUser, settingKey(app, section));
}

} // namespace platform::registry
