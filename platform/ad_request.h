#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvolt::platform {

// What an ad load asks for. Test devices receive test ads instead of real ones.
struct AdRequest {
    std::vector<std::string> testDevices;
    bool operator==(const AdRequest&) const = default;
};

class AdRequestBuilder {
public:
    // The SDK's identifier for the emulator or simulator the app runs in.
    static constexpr std::string_view simulatorTestDevice = "SIMULATOR";

    AdRequestBuilder& addTestDevice(std::string_view deviceId) {
        m_request.testDevices.emplace_back(deviceId);
        return *this;
    }
    AdRequest build() const { return m_request; }

private:
    AdRequest m_request;
};

}  // namespace zarvolt::platform
