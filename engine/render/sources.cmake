# Rendering: textures and their cache, the render device, pixel kernels, damage, render-to-texture, pictures, the view.
list(APPEND ENGINE_SOURCES
  render/CopyCache.cpp
  render/CopyMaker.cpp
  render/DamageRegion.cpp
  render/DrawList.cpp
  render/FramePainter.cpp
  render/Graphics.cpp
  render/Image.cpp
  render/PixelBlend.cpp
  render/PixelKernels.cpp
  render/PictureDecoder.cpp
  render/PixelPool.cpp
  render/RenderDevice.cpp
  render/RenderTexture.cpp
  render/RgbaFrame.cpp
  render/RowPainter.cpp
  render/TextureAtlas.cpp
  render/Texture.cpp
  render/TextureCache.cpp
  render/View.cpp
)
