/*
 * Encodes sound with libvorbis and packs the packets into Ogg pages, all in memory, before one
 * write to disk. The encoder puts out its headers when constructed, then takes the samples chunk
 * by chunk. A last call without samples is needed to bring out what the encoder still holds.
 */
#include "VorbisWriter.h"

#include "Manifest.h"
#include "Output.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <sstream>

namespace larkmead::artgen {
namespace {

constexpr float kQuality = 0.4f;
constexpr size_t kChunkSamples = 4096;
/// Fixed, so that the same sound always gives the same file.
constexpr int kStreamSerial = 1;

class Encoder {
public:
    Encoder(std::ostream& out, int channels) : mOut(out) {
        vorbis_info_init(&mInfo);
        if (vorbis_encode_init_vbr(&mInfo, channels, kSampleRate, kQuality) != 0)
            throw Error("the Vorbis encoder cannot be set up");
        vorbis_analysis_init(&mState, &mInfo);
        vorbis_block_init(&mState, &mBlock);
        ogg_stream_init(&mStream, kStreamSerial);

        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&mState, &comment, &headers[0], &headers[1], &headers[2]);
        vorbis_comment_clear(&comment);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&mStream, &header);
        // The sound must start on a page of its own.
        WritePages(ogg_stream_flush);
    }

    // The library's structs point at one another, so a copy would refer to the original's members.
    Encoder(const Encoder&) = delete;

    // Releases in the reverse order of setup, since the block and the analysis state depend on
    // what was set up before them.
    ~Encoder() {
        ogg_stream_clear(&mStream);
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mState);
        vorbis_info_clear(&mInfo);
    }

    /// A count of 0 ends the stream.
    void Encode(const std::vector<Samples>& channels, size_t start, size_t count) {
        // The library lends one buffer per channel; `buffers` steps to the next with each copy.
        float** buffers = vorbis_analysis_buffer(&mState, int(count));
        for (const Samples& channel : channels)
            std::copy_n(channel.data() + start, count, *buffers++);
        vorbis_analysis_wrote(&mState, int(count));

        // A chunk may yield no block or several, because block sizes don't follow chunk sizes.
        while (vorbis_analysis_blockout(&mState, &mBlock) == 1) {
            ogg_packet packet;
            vorbis_analysis(&mBlock, &packet);
            ogg_stream_packetin(&mStream, &packet);
            // Hands out only pages that are full, or the last one at the end of the stream; the
            // rest waits for later packets.
            WritePages(ogg_stream_pageout);
        }
    }

private:
    void WritePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
        for (ogg_page page; nextPage(&mStream, &page) != 0;) {
            mOut.write(reinterpret_cast<const char*>(page.header), page.header_len);
            mOut.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }

    std::ostream& mOut;
    vorbis_info mInfo;
    vorbis_dsp_state mState;
    vorbis_block mBlock;
    ogg_stream_state mStream;
};

} // namespace

// Needs at least one channel, as the first one sets the length for all. A length of 10000 is
// encoded as 4096, 4096 and 1808 samples.
void WriteVorbis(const std::string& path, const std::vector<Samples>& channels) {
    std::ostringstream file;
    Encoder encoder(file, int(channels.size()));
    const size_t length = channels.front().size();
    for (size_t start = 0; start < length; start += kChunkSamples)
        encoder.Encode(channels, start, std::min(kChunkSamples, length - start));
    encoder.Encode(channels, 0, 0);
    WriteFile(path, file.view());
}

} // namespace larkmead::artgen
