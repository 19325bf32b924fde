#include "platform/media/PlayPipeline.h"

#include <QMetaObject>
#include <chrono>
#include <utility>

namespace {

// A sound that has not prerolled by then counts as one that cannot play.
constexpr auto kPrerollWait = std::chrono::seconds(3);
// A failed state change usually brings its error message at once.
constexpr auto kErrorWait = std::chrono::seconds(1);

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
    if (m_preroll == PrerollState::waiting && change != GST_STATE_CHANGE_ASYNC) {
        if (change == GST_STATE_CHANGE_FAILURE) {
            // Let the error message arrive before the window is settled.
            m_settled.wait_for(lock, kErrorWait,
                               [this] { return m_preroll != PrerollState::waiting; });
        }
        m_preroll = change == GST_STATE_CHANGE_FAILURE ? PrerollState::failed : PrerollState::done;
    }
    if (!m_settled.wait_for(lock, kPrerollWait,
                            [this] { return m_preroll != PrerollState::waiting; })) {
        m_preroll = PrerollState::failed;
    }
    return m_preroll == PrerollState::done;
}

void PlayPipeline::SetState(GstState state) { gst_element_set_state(m_pipeline, state); }

bool PlayPipeline::Seek(int64_t startNs, int64_t stopNs) {
    ++m_nStream;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    return gst_element_seek(m_pipeline, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, startNs,
                            stopNs < 0 ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET, stopNs);
}

int64_t PlayPipeline::PositionNs() const {
    gint64 position = -1;
    return gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position) ? position : -1;
}

int64_t PlayPipeline::DurationNs() const {
    gint64 duration = -1;
    return gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &duration) ? duration : -1;
}

GstElement* PlayPipeline::MakeSink(const std::string& description) {
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
    if (error != nullptr) {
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
    return GST_BUS_DROP;
}

void PlayPipeline::OnMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
        case GST_MESSAGE_ERROR: {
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
