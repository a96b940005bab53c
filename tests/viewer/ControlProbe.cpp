// Built only by the test engine_sees_no_viewer_control, which passes when the include fails: the
// viewer control's headers sit beside the engine's folders but are not the engine's to include.
#include "Pagerend.h"
