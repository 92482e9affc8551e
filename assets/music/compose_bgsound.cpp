// Writes bgSound.ogg, the game's background music: a slow music-box waltz in A minor over a
// soft organ drone, 8 bars that loop seamlessly (note tails wrap round to the start).
// Not part of the build; to remake the track:
//   g++ -O2 -std=c++20 compose_bgsound.cpp -o compose $(pkg-config --cflags --libs vorbisenc vorbis ogg) && ./compose bgSound.ogg
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kBeat = 60.0 / 84;  // 84 beats a minute, three to the bar
constexpr int kBars = 8;
constexpr double kPi = 3.14159265358979323846;

double freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Note {
  double beat;  // from the start of the loop
  int midi;
  double beats;
  double gain;
};

// Adds a tone whose tail wraps round the loop, so the end flows into the beginning.
void addTone(std::vector<float>& buf, double start, double seconds, double f, double gain, bool bell) {
  auto n = static_cast<long>(seconds * kRate);
  auto s0 = static_cast<long>(start * kRate);
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double v;
    if (bell) {
      double env = std::exp(-t * 3.2) * std::min(1.0, t * 400);
      v = env * (std::sin(2 * kPi * f * t) + 0.35 * std::sin(2 * kPi * 2 * f * t) * std::exp(-t * 4) +
                 0.12 * std::sin(2 * kPi * 5.04 * f * t) * std::exp(-t * 9));
    } else {
      double env = std::min(1.0, t / 0.4) * std::min(1.0, (seconds - t) / 0.6);
      double wob = 1 + 0.004 * std::sin(2 * kPi * 5 * t);
      v = env * (std::sin(2 * kPi * f * wob * t) + 0.5 * std::sin(2 * kPi * 2 * f * wob * t) +
                 0.25 * std::sin(2 * kPi * 3 * f * t));
    }
    buf[static_cast<std::size_t>((s0 + i) % static_cast<long>(buf.size()))] += static_cast<float>(gain * v);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "bgSound.ogg";
  const double loop = kBars * 3 * kBeat;
  std::vector<float> buf(static_cast<std::size_t>(std::lround(loop * kRate)), 0.0f);

  // Melody: A minor, E7, A minor, D minor, A minor, F, E7, A minor (MIDI numbers).
  const int tune[kBars][3] = {{76, 72, 69}, {71, 68, 64}, {72, 76, 81}, {77, 74, 69},
                              {76, 72, 69}, {77, 72, 69}, {71, 74, 68}, {69, 64, 57}};
  const int bass[kBars] = {45, 40, 45, 38, 45, 41, 40, 45};
  const int chord[kBars][2] = {{60, 64}, {59, 62}, {60, 64}, {62, 65}, {60, 64}, {60, 65}, {59, 62}, {60, 64}};
  std::vector<Note> notes;
  for (int b = 0; b < kBars; ++b) {
    double at = b * 3.0;
    for (int k = 0; k < 3; ++k) notes.push_back({at + k, tune[b][k], 2.5, k == 0 ? 0.22 : 0.16});
    notes.push_back({at, bass[b], 3.0, 0.18});
    notes.push_back({at + 1, chord[b][0], 1.5, 0.06});
    notes.push_back({at + 1, chord[b][1], 1.5, 0.06});
    notes.push_back({at + 2, chord[b][0], 1.5, 0.05});
    notes.push_back({at + 2, chord[b][1], 1.5, 0.05});
  }
  for (const Note& n : notes) addTone(buf, n.beat * kBeat, n.beats * kBeat + 1.2, freq(n.midi), n.gain, true);
  for (int b = 0; b < kBars; ++b) addTone(buf, b * 3 * kBeat, 3 * kBeat + 0.4, freq(bass[b] - 12), 0.07, false);

  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  for (float& v : buf) v = v / peak * 0.7f;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.05f) != 0) return 1;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "bgSound");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20261227);
  FILE* f = std::fopen(out, "wb");
  if (!f) return 1;
  ogg_packet h1, h2, h3;
  vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_stream_packetin(&os, &h3);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), f);
    std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), f);
  }
  std::size_t pos = 0;
  bool eos = false;
  while (!eos) {
    std::size_t n = std::min<std::size_t>(1024, buf.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) in[0][i] = buf[pos + i];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), f);
          std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  std::fclose(f);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return 0;
}
