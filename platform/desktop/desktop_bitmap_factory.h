#pragma once

#include "platform/desktop/desktop_java_class.h"
#include "platform/desktop/png_codec.h"
#include "platform/pixel_image.h"

namespace zarvolt::platform {

// An "android.graphics.Bitmap": a decoded picture.
class DesktopBitmap : public DesktopJavaObject {
public:
    static constexpr std::string_view className = "android.graphics.Bitmap";

    explicit DesktopBitmap(PixelImage picture)
        : DesktopJavaObject(std::string(className)), m_picture(std::move(picture)) {}

    const PixelImage& picture() const { return m_picture; }

private:
    PixelImage m_picture;
};

// "android.graphics.BitmapFactory": static "decodeByteArray"(bytes, offset, length) decodes the
// PNG in that part of the bytes into a bitmap. A range outside the bytes, or bytes that are not a
// picture, raise Java's error for it.
class DesktopBitmapFactory : public DesktopJavaClass {
public:
    static constexpr std::string_view className = "android.graphics.BitmapFactory";

    explicit DesktopBitmapFactory(PngCodec codec) : m_codec(std::move(codec)) {}

    std::optional<JavaValue> callStatic(std::string_view method, const Arguments& arguments,
                                        DesktopJavaBridge& bridge) override;

private:
    PngCodec m_codec;
};

}  // namespace zarvolt::platform
