// The element classes that element XML can name.
#include "platform/services/XoUIWebView.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUI9Image.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUIFrameElement.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUIImage.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIMoveContainer.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUIScissorContainer.h"
#include "platform/ui/XoUITableContainer.h"
#include "platform/ui/XoUIXmlBuilder.h"

namespace XoUIXmlBuilder {
// Ties type names to factories: each registerType call pairs a string with a lambda that captures
// nothing and returns a new, default-constructed object in a shared_ptr. The string, not the C++
// class, is what is registered, so renaming a class leaves existing XML valid as long as its
// string stays. A new element class needs its header included above and a line here, and it must
// be constructible without arguments, since its settings can only come afterwards, through calls
// such as setAttribute.
void registerBuiltinTypes() {
    registerType("XoUIElement", [] { return std::make_shared<XoUIElement>(); });
    registerType("XoUIWebView", [] { return std::make_shared<XoUIWebView>(); });
    registerType("XoUIContainer", [] { return std::make_shared<XoUIContainer>(); });
    registerType("XoUIFrame", [] { return std::make_shared<XoUIFrame>(); });
    registerType("XoUIImage", [] { return std::make_shared<XoUIImage>(); });
    registerType("XoUILabelTTF", [] { return std::make_shared<XoUILabelTTF>(); });
    registerType("XoUIStrokeTTF", [] { return std::make_shared<XoUIStrokeTTF>(); });
    registerType("XoUILabelAtlasFont", [] { return std::make_shared<XoUILabelAtlasFont>(); });
    registerType("XoUIButton", [] { return std::make_shared<XoUIButton>(); });
    registerType("XoUICheckBox", [] { return std::make_shared<XoUICheckBox>(); });
    registerType("XoUICheckBoxGroup", [] { return std::make_shared<XoUICheckBoxGroup>(); });
    registerType("XoUIEditBox", [] { return std::make_shared<XoUIEditBox>(); });
    registerType("XoUIProgress", [] { return std::make_shared<XoUIProgress>(); });
    registerType("XoUITableContainer", [] { return std::make_shared<XoUITableContainer>(); });
    // Shared ownership is needed here, not just convenient: scrollToPage takes weak_from_this()
    // for its finish callback. On an instance that no shared_ptr owns, that weak pointer would be
    // empty and settled() would not run after a slide.
    registerType("XoUIPageContainer", [] { return std::make_shared<XoUIPageContainer>(); });
    registerType("XoUIMoveContainer", [] { return std::make_shared<XoUIMoveContainer>(); });
    registerType("XoUIFreeListContainer", [] { return std::make_shared<XoUIFreeListContainer>(); });
    // Starts with left alignment, where the plain label starts centred; both start at font size 24
    // with no wrapping.
    registerType("XoUIFreeTextBox", [] { return std::make_shared<XoUIFreeTextBox>(); });
    registerType("XoUI9Image", [] { return std::make_shared<XoUI9Image>(); });
    registerType("XoUIScissorContainer", [] { return std::make_shared<XoUIScissorContainer>(); });
    registerType("XoUIFrameElement", [] { return std::make_shared<XoUIFrameElement>(); });
    registerType("XoArmature", [] { return std::make_shared<XoArmature>(); });
    registerType("XoParticleSystemQuad", [] { return std::make_shared<XoParticleSystemQuad>(); });
}
}  // namespace XoUIXmlBuilder
