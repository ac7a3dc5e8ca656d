#pragma once
// A map of texts to texts, as the host's services take it (analytics event
// parameters, animation descriptions). Ordered by key.
#include <map>
#include <string>

class XoMapStringString {
public:
    static XoMapStringString new_local() { return XoMapStringString(); }
    void set(const std::string& key, const std::string& value) { m_map[key] = value; }
    // The value, or empty when the key is absent.
    std::string get(const std::string& key) const {
        auto it = m_map.find(key);
        return it == m_map.end() ? std::string() : it->second;
    }
    bool has(const std::string& key) const { return m_map.count(key) > 0; }
    size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }
    const std::map<std::string, std::string>& entries() const { return m_map; }

private:
    std::map<std::string, std::string> m_map;
};
