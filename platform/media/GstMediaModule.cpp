// SPDX-License-Identifier: GPL-3.0-or-later
// The media module's entry: the program's player and decoder over GStreamer.
#include "platform/media/GstMediaBackend.h"
#include "platform/media/GstSampleDecoder.h"
#include "platform/media/MediaModule.h"

namespace {

GstMediaBackend media("autoaudiosink");
GstSampleDecoder decoder;

}  // namespace

extern "C" __attribute__((visibility("default")))
const MediaModuleEntry tirlitti_media_module{&media, &decoder};
