// Runs a fuzz target once over each input named on the command line (a file, or a folder: every
// file in it), without the fuzzer: the seeds replayed as a test of the native build. Each input
// is handed over in a buffer of exactly its size. Ends with 0 once every input ran, 1 when there
// was none or one could not be read; a fault stops the run through the sanitizers.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData);

static bool ReadWhole(const std::string& path, std::vector<uint8_t>* lpBytes)
{
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == NULL)
        return false;
    uint8_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), fp)) > 0)
        lpBytes->insert(lpBytes->end(), buffer, buffer + n);
    const bool bOk = ferror(fp) == 0;
    fclose(fp);
    return bOk;
}

static void Collect(const std::string& path, std::vector<std::string>* lpFiles)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        lpFiles->push_back(path);
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (dir == NULL)
        return;
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.push_back(path + "/" + entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    lpFiles->insert(lpFiles->end(), names.begin(), names.end());
}

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++)
        Collect(argv[i], &files);
    int nRun = 0;
    for (const std::string& file : files) {
        std::vector<uint8_t> bytes;
        if (!ReadWhole(file, &bytes)) {
            fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        // A copy of its exact size: a read beyond the input is a fault the sanitizer reports.
        uint8_t* lpCopy = static_cast<uint8_t*>(malloc(bytes.empty() ? 1 : bytes.size()));
        if (lpCopy == NULL)
            return 1;
        std::copy(bytes.begin(), bytes.end(), lpCopy);
        printf("%s\n", file.c_str());
        fflush(stdout);
        LLVMFuzzerTestOneInput(lpCopy, bytes.size());
        free(lpCopy);
        nRun++;
    }
    printf("%d inputs replayed\n", nRun);
    return nRun > 0 ? 0 : 1;
}
