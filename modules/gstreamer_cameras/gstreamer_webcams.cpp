/*
 * Lists webcams by display name and makes a source element for a chosen one. Both go through
 * visitDevices over a device monitor made on first use and kept until destruction.
 */
#include "modules/gstreamer_cameras/gstreamer_webcams.h"

#include <algorithm>

#include "modules/gstreamer_cameras/gstreamer_init.h"

namespace zarvolt::platform {
namespace {

std::string displayName(GstDevice* device) {
    gchar* name = gst_device_get_display_name(device);
    std::string result = name != nullptr ? name : "";
    g_free(name);
    return result;
}

// Calls `visit` with each attached webcam until it returns true.
template <typename Visit>
void visitDevices(GstDeviceMonitor* monitor, Visit visit) {
    GList* devices = gst_device_monitor_get_devices(monitor);
    for (GList* item = devices; item != nullptr; item = item->next) {
        if (visit(GST_DEVICE(item->data))) {
            break;
        }
    }
    // Drops the list's reference to each device, so a visitor must not keep a bare device pointer.
    g_list_free_full(devices, gst_object_unref);
}

}  // namespace

GStreamerWebcams::~GStreamerWebcams() {
    if (m_monitor != nullptr) {
        gst_object_unref(m_monitor);
    }
}

// The monitor is never started, so each listing probes the devices afresh and sees cameras plugged
// in since.
GstDeviceMonitor* GStreamerWebcams::monitor() {
    if (m_monitor == nullptr) {
        initGStreamer();
        m_monitor = gst_device_monitor_new();
        gst_device_monitor_add_filter(m_monitor, "Video/Source", nullptr);
    }
    return m_monitor;
}

std::vector<std::string> GStreamerWebcams::names() {
    std::vector<std::string> names;
    visitDevices(monitor(), [&](GstDevice* device) {
        // The same camera may be offered by more than one provider (V4L2 and PipeWire).
        std::string name = displayName(device);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
        return false;
    });
    return names;
}

// The first device with exactly this name wins, in line with names(), which lists duplicates once.
// Null when none matches, which GStreamerFeed reports as a failure.
GstElement* GStreamerWebcams::createSource(std::string_view name) {
    GstElement* source = nullptr;
    visitDevices(monitor(), [&](GstDevice* device) {
        if (displayName(device) != name) {
            return false;
        }
        source = gst_device_create_element(device, nullptr);
        return true;
    });
    return source;
}

}  // namespace zarvolt::platform
