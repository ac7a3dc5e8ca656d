/*
 * Drives a web view built from a small layout and records which of its handlers run. The fixture
 * registers a probe object, shows a layout whose handler names belong to that object, and looks up
 * the view. A test can install a scripted back end, which keeps the requested loads and lets the
 * test report an outcome by load index; the probe hears of it when a frame is run.
 */
#include <gtest/gtest.h>

#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"

namespace {
// Binds its methods by name and notes each call as the method name plus the calling element's
// name, if there is one, for example "onFinishCallback QmWebView".
struct TUIWebViewProbe : XoObject, XoSingleton<TUIWebViewProbe> {
    TUIWebViewProbe() : XoObject("TUIWebViewProbe") {
        // The lambda copies the pointer m, which stays valid after the loop because it points at a
        // string literal.
        for (const char* m : {"onFinishCallback", "onFailedCallback", "onCloseCallback"})
            bindMethod(m, [this, m](const XoCall& c) {
                calls.push_back(std::string(m) + (c.element ? " " + c.element->getName() : ""));
            });
    }
    std::vector<std::string> calls;
};

const char* kLayout = R"(<Element Type="XoUIFrame" Name="UIWebViewProbe" ObjectName="TUIWebViewProbe">
  <Element Type="XoUIWebView" Name="QmWebView" RelativeSize="0.8,0.8"
           FinishFunctionName="onFinishCallback" FailedFunctionName="onFailedCallback"
           CloseFunctionName="onCloseCallback"/>
</Element>)";

class ServicesWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The object and the layout are registered before the layout is shown, because showing it
        // builds the view that refers to both.
        XoObjectRegistry::getInstance().registerObject("TUIWebViewProbe",
                                                       [] { return &TUIWebViewProbe::getInstance(); });
        XoLayoutStore::getInstance().addLayout("UIWebViewProbe", kLayout);
        ASSERT_TRUE(h.showLayout("UIWebViewProbe"));
        view = h.findAs<XoUIWebView>("QmWebView");
        ASSERT_NE(nullptr, view);
    }
    void scripted() {
        backend = std::make_shared<XoScriptedWebViewBackend>();
        XoWebViewSystem::getInstance().setBackend(backend);
    }
    std::vector<std::string>& calls() { return TUIWebViewProbe::getInstance().calls; }
    ClientHarness h;
    XoUIWebView* view = nullptr;
    std::shared_ptr<XoScriptedWebViewBackend> backend;
};
}  // namespace

TEST_F(ServicesWebViewTest, LayoutNamesTheThreeHandlers) {
    auto names = view->getHandlerNames();
    for (const char* n : {"onFinishCallback", "onFailedCallback", "onCloseCallback"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), n)) << n;
}

TEST_F(ServicesWebViewTest, LoadedThenClosedCallTheirHandlersOnLaterFrames) {
    scripted();
    view->setURL("https://example.com/notice");
    ASSERT_EQ(1u, backend->loads().size());
    EXPECT_EQ("https://example.com/notice", backend->loads()[0].url);
    EXPECT_TRUE(view->isLoading());
    backend->loaded(0);
    EXPECT_TRUE(calls().empty());
    h.frame();
    EXPECT_EQ(std::vector<std::string>{"onFinishCallback QmWebView"}, calls());
    EXPECT_FALSE(view->isLoading());
    EXPECT_TRUE(view->isOpen());
    // A repeated "loaded" for the same page must not run the finish handler again: after the next
    // frame only the close call has been added.
    backend->loaded(0);
    backend->closed(0);
    h.frame();
    EXPECT_EQ((std::vector<std::string>{"onFinishCallback QmWebView", "onCloseCallback QmWebView"}), calls());
    backend->failed(0);
    h.frame();
    EXPECT_EQ(2u, calls().size()) << "a closed page reports nothing more";
}

TEST_F(ServicesWebViewTest, OnlyHttpAddressesLoadAndTheDefaultBackEndFails) {
    view->setURL("file:///etc/passwd");
    h.frame();
    EXPECT_EQ(std::vector<std::string>{"onFailedCallback QmWebView"}, calls());
    calls().clear();
    // An accepted scheme still ends in the failure handler, because this test leaves the default
    // back end in place.
    view->setURL("http://example.com/");
    h.frame();
    EXPECT_EQ(std::vector<std::string>{"onFailedCallback QmWebView"}, calls()) << "no web engine here";
}

TEST_F(ServicesWebViewTest, AnOlderLoadOrARemovedViewReportsNothing) {
    scripted();
    view->setURL("http://example.com/a");
    view->setURL("http://example.com/b");
    backend->failed(0);
    h.frame();
    EXPECT_TRUE(calls().empty()) << "the first load was replaced";
    // This outcome belongs to the current load, but no frame runs before the view is removed, so
    // it is still pending at that moment.
    backend->loaded(1);
    // Holding a shared pointer keeps the view alive after removal. The silence checked below is
    // therefore not just the result of the object having been destroyed.
    auto keep = view->getSharedPtr();
    view->removeFromParentAndCleanup(true);
    h.frame();
    EXPECT_TRUE(calls().empty());
}
