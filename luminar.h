// LUMINAR: the whole library in one include.
//
// A 320 x 200 x 256-colour graphics library: the drawing context and write
// modes, pixels, lines, image blocks, text and fonts, patterns, random
// numbers (core), mouse and palette services (devices), PCX files
// (imagefile), shapes, fills, flood and paint and the shape tools (shapes),
// and the DOS services and interactive tools (tools). Everything it takes
// from the outside world comes from the platform layer (platform/).
#pragma once

#include "core/core.h"
#include "core/modeguard.h"
#include "core/version.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "shapes/brushline.h"
#include "shapes/polytools.h"
#include "shapes/shapes.h"
#include "shapes/shapetools.h"
#include "tools/dirprt.h"
#include "tools/dos.h"
#include "tools/editimage.h"
#include "tools/editstr.h"
#include "tools/flushkeys.h"
#include "tools/getclick.h"
#include "tools/getdir.h"
#include "tools/gtype.h"
#include "tools/layout.h"
#include "tools/spray.h"

// The platform services a program needs: starting the backend and parsing
// the common options, the screen and colour table, keyboard, mouse driver,
// console, sound, clock, capture, files and errors.
#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"

// The version of these headers (LUMINAR_VERSION_STRING and its parts).
#include "luminar/luminar_version.h"
