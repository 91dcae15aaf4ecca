#include "frontend/fltk/fltk_options.h"

#include <FL/Fl.H>

#include <iterator>

namespace discmenu {

namespace {

struct OptionValue {
    Fl::Fl_Option Option;
    bool On;
};

// FLTK 1.3's defaults, those it takes when neither file sets an option.
constexpr OptionValue kDefaults[] = {
    {Fl::OPTION_ARROW_FOCUS, false}, {Fl::OPTION_VISIBLE_FOCUS, true},  {Fl::OPTION_DND_TEXT, true},
    {Fl::OPTION_SHOW_TOOLTIPS, true}, {Fl::OPTION_FNFC_USES_GTK, true},
};
static_assert(std::size(kDefaults) == Fl::OPTION_LAST, "every FLTK option has its value here");

// FLTK's "options already read" flag has no setter. An explicit instantiation may name a
// private member, so this one hands out the flag's address.
unsigned char* OptionsReadFlag();

template <unsigned char* Flag>
struct OptionsReadAccess {
    friend unsigned char* OptionsReadFlag() { return Flag; }
};
template struct OptionsReadAccess<&Fl::options_read_>;

} // namespace

void UseDefaultFltkOptions()
{
    *OptionsReadFlag() = 1; // from here on, Fl::option() reads no file
    for (const OptionValue& value : kDefaults) Fl::option(value.Option, value.On);
}

} // namespace discmenu
