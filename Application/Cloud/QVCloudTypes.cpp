// The table of local tables, their cloud copies and the service's type codes, and the three
// lookups over it.
#include "Cloud/QVCloudTypes.h"

#include "QVResIds.h"

namespace
{
struct CloudTypeRow
{
    int local;         // local table id and record type of the items
    int cloud;         // cloud table id in the main database
    int serverType;    // "type" sent to the service
    bool mapsToCloud;  // BaseToCloudType gives `cloud` for `local`
};

const CloudTypeRow kCloudTypes[] = {
    {RT_RECIPE, T_CLOUD_RECIPES, 40, true},
    {RT_HOPS, T_CLOUD_HOPS, 1, true},
    {RT_GRAIN, T_CLOUD_GRAIN, 2, true},
    {RT_WATER, T_CLOUD_WATER, 3, true},
    {RT_YEAST, T_CLOUD_YEAST, 4, true},
    {RT_MISC, T_CLOUD_MISC, 5, true},
    {RT_EQUIPMENT, T_CLOUD_EQUIPMENT, 6, true},
    {RT_STYLE, T_CLOUD_STYLE, 7, true},
    {RT_CARBONATION, T_CLOUD_CARBONATION, 8, true},
    {RT_AGE, T_CLOUD_AGE, 9, true},
    {RT_MASH, T_CLOUD_MASH, 10, true},
    {RT_INVENTORY, T_CLOUD_INVENTORY, 30, false},
    {RT_SHOPPING, T_CLOUD_SHOPPING, 31, true},
    {RT_FOLDER, RT_CLOUD_FOLDER, 50, false},
};

// Emptied in this order when the cloud user changes.
const int kEmptyOrder[] = {
    T_CLOUD_WATER,       T_CLOUD_MISC,    T_CLOUD_HOPS,     T_CLOUD_YEAST,     T_CLOUD_GRAIN,
    T_CLOUD_CARBONATION, T_CLOUD_AGE,     T_CLOUD_MASH,     T_CLOUD_STYLE,     T_CLOUD_EQUIPMENT,
    RT_CLOUD_FOLDER,     T_CLOUD_RECIPES, T_CLOUD_SHOPPING, T_CLOUD_INVENTORY, 0};
}  // namespace

int OnlineType(int id)
{
    for (const CloudTypeRow& row : kCloudTypes)
        if (row.local == id || row.cloud == id)
            return row.serverType;
    return id;
}

int QVCloudTypes::CloudBaseType(int id)
{
    for (const CloudTypeRow& row : kCloudTypes)
        if (row.cloud == id)
            return row.local;
    return id;
}

int QVCloudTypes::BaseToCloudType(int id)
{
    for (const CloudTypeRow& row : kCloudTypes)
        if (row.local == id && row.mapsToCloud)
            return row.cloud;
    return id;
}

const int* QVCloudTypes::CloudTables()
{
    return kEmptyOrder;
}
