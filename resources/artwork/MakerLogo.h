#pragma once

#include <QImage>

// The maker's logo: a round fen emblem (moon, reeds and water) beside the
// "Marrowfen" wordmark, on a transparent background.
namespace MakerLogo {

QImage render(int width, int height);

} // namespace MakerLogo
