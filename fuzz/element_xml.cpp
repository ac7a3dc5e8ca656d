// Element XML builder: any input gives a tree or none, never a crash.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/ui/XoUIXmlBuilder.h"

QUIZ_FUZZ_TARGET(element_xml) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    XoUIBuildReport report;
    auto e = XoUIXmlBuilder::build(xml, "fuzz", &report);
    if (e) {
        e->getChildElement("x");
        e->getContentSize();
    }
    return 0;
}
