#pragma once

#include <QImage>
#include <QString>

#include <map>
#include <memory>

/// The open images of a recolor set: full-color images keyed by the file name they were opened
/// from (for reopened index images, the index image's name), visited in key order. An image that
/// could not be read is a null image.
using ImageSet = std::map<QString, std::shared_ptr<QImage>>;
