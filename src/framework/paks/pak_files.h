#pragma once
// Pak-aware file calls: through the published pak interface when there is one, else
// straight to the disk with the C library (files wrapped in the same PakFile record).
#include <cstddef>
#include <cstdint>
#include <string_view>

struct PakFile;
struct PakFind;
namespace platform {
struct FindData;
}

PakFile* pak_fopen(std::string_view name, std::string_view mode);
int pak_fclose(PakFile* file);
std::size_t pak_fread(void* buffer, std::size_t element_size, std::size_t count, PakFile* file);
int pak_fseek(PakFile* file, std::int32_t offset, int origin);
long pak_ftell(PakFile* file);
char* pak_fgets(char* buffer, int size, PakFile* file);
int pak_fgetc(PakFile* file);
int pak_ungetc(int character, PakFile* file);
// The name is in a mounted archive or on the disk (a file or a folder).
bool pak_exists(std::string_view name);

// Folder searches over the archives and the disk alike: through the pak interface when
// there is one, else on the disk. Null when nothing matches; every search that started
// must be closed.
PakFind* pak_find_first(std::string_view pattern, platform::FindData* data);
// False when there is no further match.
bool pak_find_next(PakFind* search, platform::FindData* data);
void pak_find_close(PakFind* search);
