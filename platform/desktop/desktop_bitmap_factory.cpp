/*
 * Serves the static Java call that turns encoded bytes into a picture. A method name it does not
 * know gives nothing back, which the bridge raises as a missing method. Otherwise the arguments
 * are checked, the chosen range is decoded, and the picture moves into a bitmap the caller gets as
 * a handle.
 */
#include "platform/desktop/desktop_bitmap_factory.h"

#include "platform/desktop/desktop_java_arguments.h"

namespace zarvolt::platform {

std::optional<JavaValue> DesktopBitmapFactory::callStatic(std::string_view method,
                                                          const Arguments& arguments,
                                                          DesktopJavaBridge& bridge) {
    if (method != "decodeByteArray") {
        return std::nullopt;
    }
    constexpr std::string_view member = "android.graphics.BitmapFactory.decodeByteArray";
    expectArgumentCount(arguments, 3, member);
    const JavaBytes& bytes = bytesArgument(arguments, 0, member);
    const std::int32_t offset = intArgument(arguments, 1, member);
    const std::int32_t length = intArgument(arguments, 2, member);
    // Negative values go first, since a cast to std::size_t would wrap them. With 10 bytes, offset
    // 4 and length 6 pass, length 7 throws.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + length > bytes.size()) {
        throw JavaException("java.lang.ArrayIndexOutOfBoundsException: " + std::string(member) +
                            " of " + std::to_string(length) + " bytes at " +
                            std::to_string(offset) + " in " + std::to_string(bytes.size()));
    }
    std::string error;
    std::optional<PixelImage> picture =
        m_codec.decode(std::span<const std::uint8_t>(bytes).subspan(
                           static_cast<std::size_t>(offset), static_cast<std::size_t>(length)),
                       error);
    if (!picture) {
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(member) +
                            ": not a picture (" + error + ")");
    }
    return JavaValue(bridge.refer(std::make_shared<DesktopBitmap>(*std::move(picture))));
}

}  // namespace zarvolt::platform
