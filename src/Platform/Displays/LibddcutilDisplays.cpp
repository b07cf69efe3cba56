#include "Platform/Displays/LibddcutilDisplays.h"

#include "Platform/Displays/DdcutilFunctions.h"

#include <ddcutil_status_codes.h>

namespace Platform::Linux {

namespace {

DDCA_Display_Info_List* ddcutilList(void* list)
{
    return static_cast<DDCA_Display_Info_List*>(list);
}

} // namespace

LibddcutilDisplays::LibddcutilDisplays() = default;

LibddcutilDisplays::~LibddcutilDisplays()
{
    const std::lock_guard lock(m_lock);
    closeAll();
}

void LibddcutilDisplays::closeAll()
{
    const DdcutilFunctions* ddc = DdcutilFunctions::loaded();
    if (!ddc)
        return;
    for (void* handle : m_handles)
        if (handle)
            ddc->closeDisplay(handle);
    m_handles.clear();
    if (m_list)
        ddc->freeDisplayInfoList(ddcutilList(m_list));
    m_list = nullptr;
}

QList<QByteArray> LibddcutilDisplays::edids()
{
    const std::lock_guard lock(m_lock);
    closeAll();
    QList<QByteArray> found;
    const DdcutilFunctions* ddc = DdcutilFunctions::loaded();
    if (!ddc)
        return found;
    DDCA_Display_Info_List* list = nullptr;
    if (ddc->getDisplayInfoList(false, &list) != 0 || !list)
        return found;
    m_list = list;
    m_handles.assign(size_t(list->ct), nullptr);
    for (int i = 0; i < list->ct; ++i)
        found.append(QByteArray(reinterpret_cast<const char*>(list->info[i].edid_bytes), 128));
    return found;
}

void* LibddcutilDisplays::handle(int display)
{
    const DdcutilFunctions* ddc = DdcutilFunctions::loaded();
    if (!ddc || !m_list || display < 0 || display >= int(m_handles.size()))
        return nullptr;
    void*& handle = m_handles[size_t(display)];
    if (!handle && ddc->openDisplay(ddcutilList(m_list)->info[display].dref, false, &handle) != 0)
        handle = nullptr;
    return handle;
}

std::optional<DdcReply> LibddcutilDisplays::query(int display, uint8_t code)
{
    const std::lock_guard lock(m_lock);
    void* opened = handle(display);
    if (!opened)
        return std::nullopt;
    DDCA_Non_Table_Vcp_Value value{};
    const DDCA_Status status = DdcutilFunctions::loaded()->getValue(opened, code, &value);
    if (status != 0 && status != DDCRC_REPORTED_UNSUPPORTED)
        return std::nullopt;
    return DdcReply{.code = code,
                    .result = uint8_t(status == 0 ? 0 : 1),
                    .maximum = uint16_t(value.mh << 8 | value.ml),
                    .current = uint16_t(value.sh << 8 | value.sl)};
}

bool LibddcutilDisplays::set(int display, uint8_t code, uint16_t value)
{
    const std::lock_guard lock(m_lock);
    void* opened = handle(display);
    return opened && DdcutilFunctions::loaded()->setValue(opened, code, uint8_t(value >> 8), uint8_t(value & 0xFF)) == 0;
}

} // namespace Platform::Linux
