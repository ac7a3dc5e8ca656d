#pragma once
// Every test program fails a test in which a message is written or read
// against its shape (tests/ShapeCheck.cpp). A test that provokes such faults
// on purpose holds an ExpectShapeFaults while it does: the faults are counted
// instead.
#include <string>
#include <vector>

#include "platform/socket/XoWireCodec.h"

class ExpectShapeFaults {
public:
    ExpectShapeFaults() : m_previous(XoShape::setHook([this](const std::string& line) { m_lines.push_back(line); })) {}
    ~ExpectShapeFaults() { XoShape::setHook(m_previous); }
    ExpectShapeFaults(const ExpectShapeFaults&) = delete;
    ExpectShapeFaults& operator=(const ExpectShapeFaults&) = delete;

    int count() const { return (int)m_lines.size(); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    XoShape::Hook m_previous;
    std::vector<std::string> m_lines;
};
