#pragma once
// A control whose theme font and colours are looked up once (see CThemeAttributes): every paint
// context made for a control without its own font and colours asks for them, and the toolkit
// answers each time with a style lookup. The answer is asked again after a change of the
// system's colours or of the resolution, and after the control's own colours or font are set.
#include <wx/window.h>
#include "frame/ThemeAttributes.h"

template <class Base>
class TThemeKept : public Base
{
public:
    using Base::Base;

    wxVisualAttributes GetDefaultAttributes() const override
    {
        return m_themeAttributes.Get([this] { return Base::GetDefaultAttributes(); });
    }

    // The toolkit's answer is read from the control's own style, which its own colours and font
    // change too: setting one forgets the kept answer.
    bool SetBackgroundColour(const wxColour& colour) override
    {
        Forget();
        return Base::SetBackgroundColour(colour);
    }
    bool SetForegroundColour(const wxColour& colour) override
    {
        Forget();
        return Base::SetForegroundColour(colour);
    }
    bool SetFont(const wxFont& font) override
    {
        Forget();
        return Base::SetFont(font);
    }

    bool IsThemeKept() const { return m_themeAttributes.IsKept(); }

private:
    void Forget() { m_themeAttributes.Forget(); }

    CThemeAttributes m_themeAttributes;
    // Every constructor, inherited ones too, watches for the changes that forget the answer.
    bool m_watching = (m_themeAttributes.Watch(this), true);
};
