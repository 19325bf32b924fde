// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/PlayPipeline.h"

#include <QMetaObject>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// A sound that has not prerolled by then counts as one that cannot play.
constexpr auto kPrerollWait = std::chrono::seconds(3);
// A failed state change usually brings its error message at once.
constexpr auto kErrorWait = std::chrono::seconds(1);

// A song's path is as long as the folder line of the settings file that it
// comes from: a report keeps to a few lines whatever it quotes.
std::string Clipped(const char* text) {
    constexpr size_t kMaxBytes = 1000;
    std::string clipped = text != nullptr ? text : "";
    if (clipped.size() > kMaxBytes) {
        size_t end = kMaxBytes;
        while (end > 0 && (static_cast<unsigned char>(clipped[end]) & 0xC0) == 0x80) {
            --end;  // not inside a UTF-8 character
        }
        clipped.resize(end);
        clipped += "...";
    }
    return clipped;
}

// The user is only told that a song cannot play; standard error says which
// element failed and why, so that a missing plugin or a broken file can be
// found.
void ReportError(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    gchar* element = gst_object_get_path_string(GST_MESSAGE_SRC(message));
    std::fprintf(stderr, "tirlitti: %s: %s\n%s%s", element, Clipped(error->message).c_str(),
                 Clipped(debug).c_str(), debug != nullptr ? "\n" : "");
    g_free(element);
    g_free(debug);
    g_error_free(error);
}

}  // namespace

PlayPipeline::PlayPipeline(GstElement* pipeline, std::function<void()> onEnd)
    : m_pipeline(pipeline != nullptr ? GST_ELEMENT(gst_object_ref_sink(pipeline)) : nullptr),
      m_onEnd(std::move(onEnd)) {
    if (m_pipeline == nullptr) {
        return;
    }
    GstBus* bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, &PlayPipeline::OnBusMessage, this, nullptr);
    gst_object_unref(bus);
}

PlayPipeline::~PlayPipeline() {
    if (m_pipeline == nullptr) {
        return;
    }
    // Stopping joins the streaming threads, so no message comes after this.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_pipeline);
}

bool PlayPipeline::Preroll() {
    if (m_pipeline == nullptr) {
        return false;
    }
    const GstStateChangeReturn change = gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    std::unique_lock lock(m_mutex);
    const auto settled = [this] { return m_preroll != PrerollState::waiting; };
    switch (change) {
        case GST_STATE_CHANGE_ASYNC:
            if (!m_settled.wait_for(lock, kPrerollWait, settled)) {
                m_preroll = PrerollState::failed;
            }
            break;
        case GST_STATE_CHANGE_FAILURE:
            // The failure may come before its error message: let that arrive
            // too, so that nothing of this attempt is still on its way.
            m_settled.wait_for(lock, kErrorWait, settled);
            m_preroll = PrerollState::failed;
            break;
        default:
            if (!settled()) {
                m_preroll = PrerollState::done;
            }
            break;
    }
    if (m_preroll == PrerollState::failed) {
        // Nothing will play: the file or the drive is let go at once.
        lock.unlock();
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        return false;
    }
    return true;
}

void PlayPipeline::SetState(GstState state) { gst_element_set_state(m_pipeline, state); }

bool PlayPipeline::SeekOn(GstElement* element, int64_t startNs, int64_t stopNs) {
    ++m_nStream;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    return gst_element_seek(element, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, startNs,
                            stopNs < 0 ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET, stopNs);
}

GstElement* PlayPipeline::Child(const char* name) const {
    GstElement* child = gst_bin_get_by_name(GST_BIN(m_pipeline), name);
    if (child != nullptr) {
        gst_object_unref(child);
    }
    return child;
}

int64_t PlayPipeline::PositionNs() const {
    gint64 position = -1;
    return gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position) ? position : -1;
}

int64_t PlayPipeline::DurationNs() const {
    gint64 duration = -1;
    return gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &duration) ? duration : -1;
}

GstElement* PlayPipeline::MakeElement(const char* factory, const char* name) {
    GstElement* element = gst_element_factory_make(factory, name);
    if (element == nullptr) {
        std::fprintf(stderr, "tirlitti: GStreamer has no element \"%s\"\n", factory);
    }
    return element;
}

void PlayPipeline::ReportNotAFile(const std::string& path) {
    std::fprintf(stderr, "tirlitti: %s: no regular file\n", Clipped(path.c_str()).c_str());
}

GstElement* PlayPipeline::MakeSink(const std::string& description) {
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
    if (error != nullptr) {
        std::fprintf(stderr, "tirlitti: sound output \"%s\": %s\n", description.c_str(),
                     error->message);
        g_error_free(error);
        if (sink != nullptr) {
            gst_object_unref(sink);
        }
        return nullptr;
    }
    return sink;
}

GstBusSyncReply PlayPipeline::OnBusMessage(GstBus* /*bus*/, GstMessage* message, gpointer self) {
    static_cast<PlayPipeline*>(self)->OnMessage(message);
    // Nothing waits on the bus's queue: every message ends here.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

void PlayPipeline::OnMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        // An error after the preroll leaves the sound where it stopped; like
        // a file that never reaches its end, it is not played again.
        case GST_MESSAGE_ERROR:
            ReportError(message);
            [[fallthrough]];
        case GST_MESSAGE_ASYNC_DONE: {
            std::lock_guard lock(m_mutex);
            if (m_preroll == PrerollState::waiting) {
                m_preroll = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR ? PrerollState::failed
                                                                           : PrerollState::done;
                m_settled.notify_all();
            }
            break;
        }
        case GST_MESSAGE_EOS: {
            const unsigned stream = m_nStream;
            QMetaObject::invokeMethod(
                &m_receiver,
                [this, stream] {
                    if (stream == m_nStream) {
                        m_onEnd();
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        default:
            break;
    }
}
