#include "framework/paks/pak_files.h"

#include "framework/paks/pak_file.h"
#include "framework/paks/pak_interface.h"
#include "platform/find_files.h"
#include "platform/paths.h"

struct PakFind {
    PakInterface* paks = nullptr;
    PakSearch* pak_search = nullptr;
    platform::DiskSearch* disk_search = nullptr;
};

PakFile* pak_fopen(std::string_view name, std::string_view mode) {
    if (PakInterface* paks = GetPakInterface()) return paks->Open(name, mode);
    return Fw::pak_file::open_disk(name, mode);
}

int pak_fclose(PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->Close(file);
    return Fw::pak_file::close(file);
}

std::size_t pak_fread(void* buffer, std::size_t element_size, std::size_t count, PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->Read(buffer, element_size, count, file);
    return Fw::pak_file::read(buffer, element_size, count, file);
}

int pak_fseek(PakFile* file, std::int32_t offset, int origin) {
    if (PakInterface* paks = GetPakInterface()) return paks->Seek(file, offset, origin);
    return Fw::pak_file::seek(file, offset, origin);
}

long pak_ftell(PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->Tell(file);
    return Fw::pak_file::tell(file);
}

char* pak_fgets(char* buffer, int size, PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->GetLine(buffer, size, file);
    return Fw::pak_file::get_line(buffer, size, file);
}

int pak_fgetc(PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->GetChar(file);
    return Fw::pak_file::get_char(file);
}

int pak_ungetc(int character, PakFile* file) {
    if (PakInterface* paks = GetPakInterface()) return paks->UngetChar(character, file);
    return Fw::pak_file::unget_char(character, file);
}

bool pak_exists(std::string_view name) {
    if (PakInterface* paks = GetPakInterface()) return paks->FileExists(name);
    return platform::resolve_case_insensitive(name).has_value();
}

PakFind* pak_find_first(std::string_view pattern, platform::FindData* data) {
    if (!data) return nullptr;
    auto* search = new PakFind;
    if ((search->paks = GetPakInterface()))
        search->pak_search = search->paks->FindFirst(pattern, data);
    else
        search->disk_search = platform::find_first_file(pattern, *data);
    if (search->pak_search || search->disk_search) return search;
    delete search;
    return nullptr;
}

bool pak_find_next(PakFind* search, platform::FindData* data) {
    if (!search || !data) return false;
    if (search->pak_search) return search->paks->FindNext(search->pak_search, data);
    return search->disk_search && platform::find_next_file(search->disk_search, *data);
}

void pak_find_close(PakFind* search) {
    if (!search) return;
    if (search->pak_search) search->paks->FindEnd(search->pak_search);
    if (search->disk_search) platform::find_close(search->disk_search);
    delete search;
}
