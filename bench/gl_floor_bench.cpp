// The floor for a rendered scene: a bare SDL2 + OpenGL 3.3 program that draws, each frame,
//  - the 3D set: DRAWS meshes (own vertex array and buffers each, static) with TRIANGLES in total,
//    a Lambert + fog shader, depth-tested, tiles covering the window once;
//  - then the UI set: UI_TRIANGLES blended (src alpha, 1 - src alpha), textured and vertex-coloured
//    triangles in UI_DRAWS draws, scissored, in quads of equal size covering UI_PIXELS pixels in
//    total (wrapping over the window in layers when that is more than one window), uploaded
//    each frame into one stream buffer as an immediate-mode UI does, with the UI's vertex format
//    (2D position, uv, 8-bit colour) and an orthographic shader sampling one RGBA texture.
// scene_bench runs it with each scene's own 3D draws and triangles and its UI's draws, triangles
// and covered pixels (from the UI's draw list), in the same run, and divides by it.
// Prints one line: "median_ms p99_ms rss_mb cpu_ms" (cpu_ms: the process's CPU time per frame, the
// rasteriser's threads included, the mean over the frames).
//   gl_floor_bench WIDTH HEIGHT DRAWS TRIANGLES [FRAMES [UI_DRAWS UI_TRIANGLES UI_PIXELS]]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* kVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
out vec3 vNormal;
out float vDepth;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vNormal = aNormal;
  vDepth = w.z;
  gl_Position = vec4(w.xy, w.z * 0.5, 1.0);
}
)";
const char* kFS = R"(#version 330 core
in vec3 vNormal;
in float vDepth;
out vec4 oColor;
uniform vec4 uColor;
uniform vec3 uLight;
void main() {
  vec3 n = normalize(vNormal);
  vec3 c = uColor.rgb * (0.25 + max(dot(n, -uLight), 0.0));
  float fog = exp(-0.5 * vDepth);
  oColor = vec4(mix(vec3(0.1, 0.1, 0.2), c, fog), 1.0);
}
)";

const char* kUiVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kUiFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUV); }
)";

struct UiVert {
  float x, y, u, v;
  unsigned char rgba[4];
};

GLuint Shader(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

long RssKb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: gl_floor_bench WIDTH HEIGHT DRAWS TRIANGLES [FRAMES [UI_DRAWS UI_TRIANGLES UI_PIXELS]]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const int draws = std::max(1, std::atoi(argv[3]));
  const int triangles = std::max(draws * 2, std::atoi(argv[4]));
  const int frames = argc > 5 ? std::atoi(argv[5]) : 300;
  const int uiDraws = argc > 8 ? std::max(0, std::atoi(argv[6])) : 0;
  const int uiTriangles = argc > 8 ? std::max(0, std::atoi(argv[7])) : 0;
  const double uiPixels = argc > 8 ? std::max(0.0, std::atof(argv[8])) : 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, width, height, SDL_WINDOW_OPENGL);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  SDL_GL_SetSwapInterval(0);

  GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER, kVS));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER, kFS));
  glLinkProgram(program);
  const GLint uModel = glGetUniformLocation(program, "uModel"), uColor = glGetUniformLocation(program, "uColor"),
              uLight = glGetUniformLocation(program, "uLight");

  // One mesh per draw: a tile of the screen tessellated into its share of the triangles, with
  // tilted normals so the light varies. Tiles cover the window once, like a scene's ground and walls.
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(draws))));
  const int rows = (draws + cols - 1) / cols;
  const int quadsPerDraw = std::max(1, triangles / draws / 2);
  const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(quadsPerDraw))));
  std::vector<float> v;
  std::vector<unsigned> idx;
  for (int y = 0; y <= side; ++y)
    for (int x = 0; x <= side; ++x) {
      const float fx = static_cast<float>(x) / side, fy = static_cast<float>(y) / side;
      v.insert(v.end(), {fx, fy, 0, std::sin(fx * 6.0f) * 0.5f, std::cos(fy * 6.0f) * 0.5f, -1});
    }
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const unsigned a = static_cast<unsigned>(y * (side + 1) + x), b = a + 1, c = a + static_cast<unsigned>(side + 1),
                     d = c + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  std::vector<GLuint> vaos(static_cast<size_t>(draws)), vbos(static_cast<size_t>(draws)), ibos(static_cast<size_t>(draws));
  glGenVertexArrays(draws, vaos.data());
  glGenBuffers(draws, vbos.data());
  glGenBuffers(draws, ibos.data());
  for (int i = 0; i < draws; ++i) {  // separate buffers per mesh, as a scene has
    glBindVertexArray(vaos[static_cast<size_t>(i)]);
    glBindBuffer(GL_ARRAY_BUFFER, vbos[static_cast<size_t>(i)]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibos[static_cast<size_t>(i)]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                 GL_STATIC_DRAW);
  }

  // The UI set: equal quads (two triangles each; an odd count ends with half a quad) in rows
  // over the window, starting again at the top when a layer is full.
  std::vector<UiVert> uiV;
  std::vector<unsigned> uiIdx;
  if (uiDraws > 0 && uiTriangles > 0 && uiPixels > 0) {
    const double quadArea = uiPixels / (uiTriangles / 2.0);
    double qw = std::min(std::sqrt(quadArea), static_cast<double>(width));
    double qh = std::min(quadArea / qw, static_cast<double>(height));
    float x = 0, y = 0;
    for (int t = 0; t < uiTriangles; t += 2) {
      if (x + qw > width + 0.5) {
        x = 0;
        y += static_cast<float>(qh);
      }
      if (y + qh > height + 0.5) y = 0;
      const float x1 = x + static_cast<float>(qw), y1 = y + static_cast<float>(qh);
      const auto base = static_cast<unsigned>(uiV.size());
      const unsigned char a = static_cast<unsigned char>(96 + t % 128);
      uiV.push_back({x, y, 0, 0, {255, 255, 255, a}});
      uiV.push_back({x1, y, 1, 0, {200, 220, 255, a}});
      uiV.push_back({x1, y1, 1, 1, {255, 255, 255, a}});
      uiV.push_back({x, y1, 0, 1, {220, 200, 255, a}});
      uiIdx.insert(uiIdx.end(), {base, base + 1, base + 2});
      if (t + 1 < uiTriangles) uiIdx.insert(uiIdx.end(), {base, base + 2, base + 3});
      x = x1;
    }
  }
  GLuint uiProgram = glCreateProgram();
  glAttachShader(uiProgram, Shader(GL_VERTEX_SHADER, kUiVS));
  glAttachShader(uiProgram, Shader(GL_FRAGMENT_SHADER, kUiFS));
  glLinkProgram(uiProgram);
  const GLint uScreen = glGetUniformLocation(uiProgram, "uScreen"), uTex = glGetUniformLocation(uiProgram, "uTex");
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0, uiTexture = 0;
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVert), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVert), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVert), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  {
    std::vector<unsigned char> texels(256 * 256 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>((i % 4 == 3) ? 255 - i % 61 : 255);
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  const int uiTrisPerDraw = uiDraws > 0 ? std::max(1, static_cast<int>(uiIdx.size() / 3) / uiDraws) : 0;

  glViewport(0, 0, width, height);
  std::vector<double> ms;
  double cpuFrom = 0;
  GLsync fence = nullptr;
  for (int f = 0; f < frames + 30; ++f) {
    if (f == 30) cpuFrom = CpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniform3f(uLight, 0.3f, -0.5f, 0.8f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < draws; ++i) {
      const float w = 2.0f / cols, h = 2.0f / rows;
      const float model[16] = {w, 0, 0, 0, 0, h, 0, 0, 0, 0, 1, 0,
                               -1 + w * static_cast<float>(i % cols), -1 + h * static_cast<float>(i / cols),
                               0.5f + 0.001f * static_cast<float>(i), 1};
      glUniformMatrix4fv(uModel, 1, GL_FALSE, model);
      glUniform4f(uColor, 0.5f + 0.5f * std::sin(static_cast<float>(i)), 0.6f, 0.4f, 1);
      glBindVertexArray(vaos[static_cast<size_t>(i)]);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
    }
    if (!uiIdx.empty()) {
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_SCISSOR_TEST);
      glUseProgram(uiProgram);
      glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
      glUniform1i(uTex, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindVertexArray(uiVao);
      glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiV.size() * sizeof(UiVert)), uiV.data(), GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIdx.size() * sizeof(unsigned)), uiIdx.data(),
                   GL_STREAM_DRAW);
      const int total = static_cast<int>(uiIdx.size() / 3);
      for (int d = 0, first = 0; d < uiDraws && first < total; ++d) {
        const int count = d + 1 == uiDraws ? total - first : std::min(uiTrisPerDraw, total - first);
        glScissor(0, 0, width, height);
        glBindTexture(GL_TEXTURE_2D, uiTexture);
        glDrawElements(GL_TRIANGLES, count * 3, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 3 * sizeof(unsigned)));
        first += count;
      }
    }
    SDL_GL_SwapWindow(window);
    // As the game does: the frame before this one must be done (the rasteriser's threads finish
    // frames after the swap; unheld, they queue up and the clock times only their submission).
    if (fence) {
      glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);
      glDeleteSync(fence);
    }
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (f >= 30) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double cpuMs = (CpuMs() - cpuFrom) / static_cast<double>(std::max<size_t>(1, ms.size()));
  std::sort(ms.begin(), ms.end());
  std::printf("%.3f %.3f %.1f %.3f\n", ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
              static_cast<double>(RssKb()) / 1024.0, cpuMs);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
