/*
 * Links a service and its textures by raw pointers both ways: the caller owns each texture, the
 * service lists the live ones to drive them from update(), and whichever is destroyed first
 * unlinks itself from the other. play() looks the device up and copies its feed, and pictures are
 * then made from that copy.
 */
#include "platform/fake/fake_cameras.h"

#include <algorithm>
#include <cassert>

namespace zarvolt::platform {

FakeCameras::~FakeCameras() {
    assert(m_live.empty() && "a camera texture outlived its Cameras service");
    for (FakeCameraTexture* texture : m_live) {
        // Where asserts are compiled out, this keeps the texture's destructor and its recorded
        // calls from going through a dangling pointer.
        texture->m_owner = nullptr;
    }
}

void FakeCameras::addDevice(CameraDeviceInfo info, FakeCameraFeed feed) {
    m_devices.push_back({std::move(info), feed});
}

std::vector<CameraDeviceInfo> FakeCameras::devices() {
    m_calls.add("devices");
    std::vector<CameraDeviceInfo> infos;
    for (const Device& device : m_devices) {
        infos.push_back(device.info);
    }
    return infos;
}

std::unique_ptr<CameraTexture> FakeCameras::createTexture() {
    m_calls.add("createTexture");
    auto texture = std::make_unique<FakeCameraTexture>(*this, ++m_texturesMade);
    m_live.push_back(texture.get());
    return texture;
}

void FakeCameras::update() {
    for (FakeCameraTexture* texture : m_live) {
        texture->advance();
    }
}

// An empty name means the first device. The pointer leads into the vector, so it is good only
// until a device is added.
const FakeCameras::Device* FakeCameras::findDevice(const std::string& name) const {
    if (name.empty()) {
        return m_devices.empty() ? nullptr : &m_devices.front();
    }
    auto found = std::find_if(m_devices.begin(), m_devices.end(),
                              [&](const Device& device) { return device.info.name == name; });
    return found == m_devices.end() ? nullptr : &*found;
}

void FakeCameras::forget(FakeCameraTexture* texture) {
    std::erase(m_live, texture);
}

FakeCameraTexture::FakeCameraTexture(FakeCameras& owner, int number)
    : m_owner(&owner), m_number(number) {}

FakeCameraTexture::~FakeCameraTexture() {
    if (m_owner != nullptr) {
        m_owner->forget(this);
    }
}

void FakeCameraTexture::setDeviceName(std::string_view name) {
    record("setDeviceName", name);
    m_deviceName = name;
}

void FakeCameraTexture::play() {
    record("play");
    const FakeCameras::Device* device = m_owner ? m_owner->findDevice(m_deviceName) : nullptr;
    // No device or a failing feed leaves the texture in the state it had before the call.
    if (device == nullptr || device->feed.fails) {
        return;
    }
    m_feed = device->feed;
    m_playing = true;
    m_framesSincePlay = 0;
    deliverPicture();
}

void FakeCameraTexture::stop() {
    record("stop");
    m_playing = false;
}

void FakeCameraTexture::advance() {
    if (!m_playing) {
        return;
    }
    ++m_framesSincePlay;
    deliverPicture();
}

void FakeCameraTexture::deliverPicture() {
    // With framesBeforeReady at 2, play() and the first update give 16 by 16, and the second
    // update gives the feed's own size.
    const bool ready = m_framesSincePlay >= m_feed.framesBeforeReady;
    m_frame.width = ready ? m_feed.width : FakeCameras::startingSize;
    m_frame.height = ready ? m_feed.height : FakeCameras::startingSize;
    m_frame.rgba.resize(m_frame.byteSize());
    for (std::size_t at = 0; at < m_frame.rgba.size(); at += 4) {
        std::copy(m_feed.color.begin(), m_feed.color.end(), m_frame.rgba.begin() + at);
    }
    // Counts delivered pictures, so it moves on even when the pixels are the same.
    ++m_serial;
}

}  // namespace zarvolt::platform
