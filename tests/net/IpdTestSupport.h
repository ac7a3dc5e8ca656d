#pragma once
// Shared pieces of the server-directory tests: two directory servers on
// loopback set as the release endpoints, record builders, waiting for the HTTP
// worker, and the boxes of the message queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SceneFunctions.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/DirectoryServer.h"

namespace ipdtest {

// One directory record as JSON; `extra` is appended inside the object (",\"mark\":2").
inline std::string record(int id, const std::string& name, int status, int enter, const std::string& version = "3.0.1",
                          const std::string& extra = "") {
    return "{\"serviceId\":" + std::to_string(id) + ",\"serviceName\":\"" + name + "\",\"address\":\"10.0.0." +
           std::to_string(id) + "\",\"port\":" + std::to_string(9000 + id) + ",\"status\":" + std::to_string(status) +
           ",\"enter\":" + std::to_string(enter) + ",\"version\":\"" + version + "\",\"remark\":\"" + name +
           " 维护中\",\"updateUrl\":\"http://dl.example.com/client" + std::to_string(id) + "\"" + extra + "}";
}

inline std::string list(const std::vector<std::string>& records) {
    std::string s = "[";
    for (size_t i = 0; i < records.size(); ++i) s += (i ? "," : "") + records[i];
    return s + "]";
}

// A fresh client whose release directory endpoints are two loopback servers.
class DirectoryFixture : public ::testing::Test {
protected:
    DirectoryFixture() {
        XoSettings::current().directoryMainServer = {"main", "http://127.0.0.1", std::to_string(mainServer.port())};
        XoSettings::current().directorySecondServer = {"second", "127.0.0.1", std::to_string(secondServer.port())};
    }

    // Runs frames until the HTTP worker has delivered everything (each wait is for real I/O, bounded).
    void settle() {
        auto* tasks = XoUISystem::getInstance().getMultiThreadSystem();
        for (int i = 0; i < 50 && tasks->getTaskCount() > 0; ++i) {
            ASSERT_TRUE(tasks->waitIdle());
            h.frame();
        }
        ASSERT_EQ(0u, tasks->getTaskCount()) << "HTTP tasks still under way";
    }
    int asked(DirectoryServer& s) const { return s.requestCount("/"); }

    ClientHarness h;
    DirectoryServer mainServer, secondServer;
};

// The text of an open box of that layout ("MsgBoxConfirm", "MsgBoxConfirmCancel",
// "MsgBoxAutoDisappear"), or none when none is open.
inline std::optional<std::string> openBoxText(const ClientHarness& h, const std::string& box) {
    XoUIElement* e = h.find(box);
    if (!e) return std::nullopt;
    auto* label = XoUIElement::castTo<XoUILabelTTF>(e->getChildElement("TextField"));
    return label ? label->getText() : std::string();
}

// The running frame's layout name.
inline std::string running() {
    XoUIFrame* f = getRunningFrame();
    return f ? f->getName() : "(none)";
}

}  // namespace ipdtest
