"""Reads the directory of a compiled help file (ITSF container) without any library.

Only the uncompressed parts are read: the headers, the directory chunks (PMGL) and the files of
section 0 such as #SYSTEM. Files of the compressed section are listed with their uncompressed
length but not decoded.
"""
import struct


class ChmError(Exception):
    pass


def _encint(data, pos):
    """A variable-length integer: 7 bits per byte, high bit set on all bytes but the last."""
    value = 0
    while True:
        if pos >= len(data):
            raise ChmError("directory entry runs past its chunk")
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


class ChmEntry:
    def __init__(self, name, section, offset, length):
        self.name, self.section, self.offset, self.length = name, section, offset, length


class ChmFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self._read_header()
        self._read_directory()

    def _read_header(self):
        d = self.data
        if len(d) < 0x60 or d[:4] != b"ITSF":
            raise ChmError("no ITSF signature")
        version, header_len = struct.unpack_from("<II", d, 4)
        if version not in (2, 3) or header_len > len(d):
            raise ChmError("ITSF version %d, header length %d" % (version, header_len))
        self.lcid = struct.unpack_from("<I", d, 0x14)[0]
        _, _, dir_offset, dir_len = struct.unpack_from("<QQQQ", d, 0x38)
        if dir_offset + dir_len > len(d):
            raise ChmError("directory beyond the end of the file")
        # Version 2 has no content offset field: content follows the directory.
        self.content_offset = (struct.unpack_from("<Q", d, 0x58)[0] if version == 3
                               else dir_offset + dir_len)
        self.dir_offset, self.dir_len = dir_offset, dir_len

    def _read_directory(self):
        d, base = self.data, self.dir_offset
        if d[base:base + 4] != b"ITSP":
            raise ChmError("no ITSP directory header")
        itsp_len, _, chunk_size = struct.unpack_from("<III", d, base + 8)
        first, last = struct.unpack_from("<ii", d, base + 0x20)
        nchunks = struct.unpack_from("<I", d, base + 0x2C)[0]
        chunks = base + itsp_len
        if chunk_size < 0x20 or chunks + nchunks * chunk_size > len(d):
            raise ChmError("directory chunks beyond the end of the file")
        self.entries = {}
        seen = set()
        index = first
        while index != -1:
            if index in seen or not 0 <= index < nchunks:
                raise ChmError("broken chain of listing chunks at %d" % index)
            seen.add(index)
            chunk = d[chunks + index * chunk_size:chunks + (index + 1) * chunk_size]
            if chunk[:4] != b"PMGL":
                raise ChmError("chunk %d is not a listing chunk" % index)
            free, _, _, following = struct.unpack_from("<IIii", chunk, 4)
            pos, end = 0x14, chunk_size - free
            while pos < end:
                name_len, pos = _encint(chunk, pos)
                name = chunk[pos:pos + name_len].decode("utf-8")
                pos += name_len
                section, pos = _encint(chunk, pos)
                offset, pos = _encint(chunk, pos)
                length, pos = _encint(chunk, pos)
                self.entries[name] = ChmEntry(name, section, offset, length)
            if index == last:
                break
            index = following

    def names(self):
        return sorted(self.entries)

    def read_section0(self, name):
        entry = self.entries.get(name)
        if entry is None or entry.section != 0:
            raise ChmError("%s is not an uncompressed file of this help file" % name)
        start = self.content_offset + entry.offset
        if start + entry.length > len(self.data):
            raise ChmError("%s lies beyond the end of the file" % name)
        return self.data[start:start + entry.length]

    def system(self):
        """The #SYSTEM records: {code: bytes}. 0 contents file, 1 index file, 2 default topic,
        3 title, 4 language record, 16 default font."""
        d = self.read_section0("/#SYSTEM")
        records, pos = {}, 4
        while pos + 4 <= len(d):
            code, length = struct.unpack_from("<HH", d, pos)
            records[code] = d[pos + 4:pos + 4 + length]
            pos += 4 + length
        return records


def cstring(raw):
    """A NUL-terminated record value without its terminator."""
    return raw.split(b"\0", 1)[0]
