#include "font_warm_up.h"

#if DELENIE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontWarmUp::TFontWarmUp()
{
#if DELENIE_HAVE_FONTCONFIG
    // FcInit is safe to call from any thread, and again from Qt later.
    thread_ = std::thread([] { FcInit(); });
#endif
}
