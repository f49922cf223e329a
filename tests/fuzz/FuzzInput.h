// What the fuzz targets share: one input taken apart into NUL-terminated fields, and a check
// that stops the run where an answer breaks a rule the parser promises.
#ifndef KESTREL_FUZZINPUT_H
#define KESTREL_FUZZINPUT_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Stops the run as a crash would, so that the fuzzer keeps the input and the replay fails.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition))     \
            abort();          \
    } while (0)

// The input split at every byte 0x01 into at most FUZZ_FIELDS fields, each a copy of its own
// that ends with a NUL and has no byte after it, so that a read past its end is a fault the
// sanitizer sees. A field may hold NUL bytes of its own (Size() counts them).
#define FUZZ_FIELDS 8
class CFuzzFields
{
public:
    CFuzzFields(const uint8_t* lpData, size_t nData) : m_n(0)
    {
        size_t nStart = 0;
        for (size_t i = 0; i <= nData && m_n < FUZZ_FIELDS; i++) {
            if (i == nData || (lpData[i] == 0x01 && m_n < FUZZ_FIELDS - 1)) {
                const size_t nLength = i - nStart;
                char* lpsz = static_cast<char*>(malloc(nLength + 1));
                if (lpsz == NULL)
                    abort();
                if (nLength > 0)
                    memcpy(lpsz, lpData + nStart, nLength);
                lpsz[nLength] = '\0';
                m_lpsz[m_n] = lpsz;
                m_nSize[m_n] = nLength;
                m_n++;
                nStart = i + 1;
            }
        }
    }
    ~CFuzzFields()
    {
        for (int i = 0; i < m_n; i++)
            free(m_lpsz[i]);
    }
    int Count() const { return m_n; }
    // Field i, "" beyond the last one.
    const char* Text(int i) const { return i < m_n ? m_lpsz[i] : ""; }
    size_t Size(int i) const { return i < m_n ? m_nSize[i] : 0; }

private:
    CFuzzFields(const CFuzzFields&);
    CFuzzFields& operator=(const CFuzzFields&);

    int m_n;
    char* m_lpsz[FUZZ_FIELDS];
    size_t m_nSize[FUZZ_FIELDS];
};

#endif
