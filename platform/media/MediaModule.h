// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "platform/media/MediaBackend.h"
#include "platform/media/SampleDecoder.h"

// What the media module gives the program: the backend that plays into the
// system's sound output and the decoder that reads samples. The module alone
// links GStreamer and libcdio; it exports one of these under
// kMediaModuleSymbol.
struct MediaModuleEntry {
    MediaBackend* media;
    SampleDecoder* decoder;
};

inline constexpr const char* kMediaModuleSymbol = "tirlitti_media_module";

// The media module loaded from its file. When it cannot be loaded, its
// backend's windows never play and say why in LoadError, and its decoder
// decodes nothing.
class MediaModule {
public:
    explicit MediaModule(const std::string& file);
    ~MediaModule();
    MediaModule(const MediaModule&) = delete;
    MediaModule& operator=(const MediaModule&) = delete;

    MediaBackend& Media() { return *m_entry.media; }
    SampleDecoder& Decoder() { return *m_entry.decoder; }

private:
    struct StandIns;

    std::unique_ptr<StandIns> m_standIns;
    MediaModuleEntry m_entry{};
};
