/*
 * Turns the textures of a material table into one OpenGL texture array and binds it for drawing.
 * ensure() compares the table's file list with the loaded one and, when they differ, frees the old
 * array, decodes the files and uploads them as layers with mipmaps. bind() then picks which of
 * those levels lookups use, so ensure() has to come first.
 */
#include "platform/render/MaterialTextures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

TextureImage readTextureImage(const std::filesystem::path& file) {
  TextureImage image;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, which is why the copy takes width x height x 4
  // bytes.
  unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) throw std::runtime_error("cannot read the texture " + file.string() + ": " + stbi_failure_reason());
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

// The length of a full mip chain, halving rounded down: 600, 300, 150, 75, 37, 18, 9, 4, 2, 1
// makes 10.
int mipLevels(int size) {
  int levels = 1;
  while (size > 1) size /= 2, ++levels;
  return levels;
}

}  // namespace

MaterialTextures::~MaterialTextures() { glDeleteTextures(1, &texture_); }

void MaterialTextures::ensure(const MaterialTable* table) {
  std::vector<std::filesystem::path> files;
  if (table)
    for (const Material& m : table->materials()) files.push_back(m.texture);
  // Paths alone are compared, so a file changed on disk under the same path is not read again.
  if (files == files_) return;
  glDeleteTextures(1, &texture_);
  texture_ = 0;
  // Cleared before loading, so that after a throw below the next call tries again.
  files_.clear();
  if (files.empty()) return;
  std::vector<TextureImage> images;
  for (const std::filesystem::path& file : files) {
    images.push_back(readTextureImage(file));
    if (images.back().width != images.front().width || images.back().height != images.front().height)
      throw std::runtime_error("the texture " + file.string() + " is not the size of the first, " +
                               std::to_string(images.front().width) + " x " + std::to_string(images.front().height));
  }
  files_ = std::move(files);
  const int w = images.front().width, h = images.front().height;
  levels_ = mipLevels(std::max(w, h));
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, static_cast<GLsizei>(images.size()), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t layer = 0; layer < images.size(); ++layer)
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, images[layer].rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void MaterialTextures::bind(int unit, int mipSkip, bool blendMips) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  // Without a texture, the settings would land on OpenGL's default texture 0.
  if (texture_) {
    // With 10 levels, a skip of 12 becomes 9, so the smallest level always remains.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, std::clamp(mipSkip, 0, levels_ - 1));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, blendMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  }
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
