// Pictures handed to OpenCV, the peer the searches are measured against.
#pragma once

#include <opencv2/core.hpp>

#include "platform/Picture.h"

namespace zandrel::bench {

// A copy as 8-bit blue, green, red rows.
inline cv::Mat ToMat(const Picture& p) {
    cv::Mat m(p.height(), p.width(), CV_8UC3);
    for (int32_t y = 0; y < p.height(); ++y)
        for (int32_t x = 0; x < p.width(); ++x) {
            const ColorRef c = p.pixel(x, y);
            m.at<cv::Vec3b>(y, x) = cv::Vec3b(BlueOf(c), GreenOf(c), RedOf(c));
        }
    return m;
}

}  // namespace zandrel::bench
