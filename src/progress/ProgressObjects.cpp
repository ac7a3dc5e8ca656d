// The objects of this folder that live in their headers register here; the
// others register in their own files.
#include "platform/ui/XoUIContainer.h"
#include "progress/TPersonalSkill.h"

XO_REGISTER_GLOBAL(TPersonalSkill);

namespace {
// An empty page of that name under the parent, as large as it.
XoUIElement* addPage(XoUIElement* parent, const char* name) {
    if (!parent) return nullptr;
    auto page = std::make_shared<XoUIContainer>();
    page->setName(name);
    page->setRelativeSize(1, 1);
    page->setRelativePosition(0.5, 0.5);
    parent->addChild(page);
    return page.get();
}
}  // namespace

XoUIElement* TPersonalSkill::createPersonalSkill(TElementOwner owner) {
    m_calls.record("createPersonalSkill", owner.object ? owner.object->getObjectName() : "none");
    return addPage(owner.root, kLayoutName);
}
