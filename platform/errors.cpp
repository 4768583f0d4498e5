// PlatformError is header-only; this unit keeps the platform library non-empty.
#include "platform/errors.h"
