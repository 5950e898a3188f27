// The README's picture of the demonstration, docs/demo.png, is what the scripted demonstration
// draws, pixel for pixel, on a system with its fonts (DejaVu Sans with its oblique face, from
// fonts-dejavu-core and fonts-dejavu-extra, which scripts/setup.sh installs); and the
// demonstration refuses the arguments that it does not know.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <cairo.h>

#include "test_support.h"

namespace {

#ifdef VONK_DEMO
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface ReadPng(const std::string& path)
{
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS) << path;
    cairo_surface_flush(surface.get());
    return surface;
}

uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// A new empty folder for what the demonstration writes.
std::string NewFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "vonk-demo-XXXXXX").string();
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    return folder;
}

std::string Hex(uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", pixel);
    return text;
}
#endif

TEST(DemoPicture, TheScriptedDemonstrationDrawsTheReadmePicture)
{
#ifndef VONK_DEMO
    GTEST_SKIP() << "the demonstration is not built";
#else
    const std::string folder = NewFolder();
    const std::string drawn = folder + "/demo.png";
    const int status = std::system(("'" + std::string(VONK_DEMO) + "' --scripted --out '" + drawn + "' >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "vonk-demo --scripted: status " << status;

    const std::string documented = std::string(VONK_SOURCE_DIR) + "/docs/demo.png";
    const Surface now = ReadPng(drawn);
    const Surface readme = ReadPng(documented);
    std::filesystem::remove_all(folder);
    const int width = cairo_image_surface_get_width(now.get());
    const int height = cairo_image_surface_get_height(now.get());
    ASSERT_EQ(width, cairo_image_surface_get_width(readme.get()));
    ASSERT_EQ(height, cairo_image_surface_get_height(readme.get()));
    ASSERT_GT(width * height, 0);

    int differing = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t drawnPixel = PixelAt(now.get(), x, y);
            const uint32_t readmePixel = PixelAt(readme.get(), x, y);
            if (drawnPixel == readmePixel)
                continue;
            if (differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + Hex(drawnPixel) + " drawn, " +
                        Hex(readmePixel) + " in docs/demo.png";
        }
    }
    EXPECT_EQ(differing, 0) << differing << " of " << width * height << " pixels differ, the first at " << first
                            << ". Without the demonstration's fonts (scripts/setup.sh installs them) its texts "
                               "differ; after a change of the demonstration, write docs/demo.png again with "
                               "vonk-demo --scripted --out docs/demo.png";
#endif
}

// An argument that the demonstration does not know, or an --out without its file, ends it
// with its usage before it draws anything: scripts/demo.sh hands it the user's arguments.
TEST(DemoPicture, TheDemonstrationRefusesAnArgumentItDoesNotKnow)
{
#ifndef VONK_DEMO
    GTEST_SKIP() << "the demonstration is not built";
#else
    const std::string folder = NewFolder();
    for (const std::string arguments : {"--scripted --bogus", "--scripted --out"}) {
        const vonktest::CommandRun run =
            vonktest::RunCommand("cd '" + folder + "' && '" + std::string(VONK_DEMO) + "' " + arguments + " 2>&1");
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << arguments << ": status " << run.status;
        EXPECT_EQ(run.printed.rfind("usage: vonk-demo [--scripted] [--out FILE]", 0), 0u) << arguments << ": " << run.printed;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << arguments << ": it drew";
    }
    std::filesystem::remove_all(folder);
#endif
}

}  // namespace
