// The floor for a rendered scene: a bare SDL2 + OpenGL 3.3 program with a Lambert + fog shader
// drawing a given number of meshes with a given number of triangles in total, covering the window
// once, at a given size. scene_bench runs it with each scene's own draw and triangle counts, in
// the same run, and divides by it. Prints one line: "median_ms p99_ms rss_mb".
//   gl_floor_bench WIDTH HEIGHT DRAWS TRIANGLES [FRAMES]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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
    std::fprintf(stderr, "usage: gl_floor_bench WIDTH HEIGHT DRAWS TRIANGLES [FRAMES]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const int draws = std::max(1, std::atoi(argv[3]));
  const int triangles = std::max(draws * 2, std::atoi(argv[4]));
  const int frames = argc > 5 ? std::atoi(argv[5]) : 300;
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

  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  std::vector<double> ms;
  for (int f = 0; f < frames + 30; ++f) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniform3f(uLight, 0.3f, -0.5f, 0.8f);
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
    SDL_GL_SwapWindow(window);
    if (f >= 30) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%.3f %.3f %.1f\n", ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
              static_cast<double>(RssKb()) / 1024.0);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
