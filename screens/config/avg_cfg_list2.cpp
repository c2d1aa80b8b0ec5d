/*
 * Gives the base list a menu built for the fixed row count.
 */
#include "screens/config/avg_cfg_list2.h"

#include "ui/menus/avg_common_menu2.h"

ref_ptr<AvgCommonMenu> AvgCfgList2::CreateMenu() { return ref_ptr<AvgCommonMenu>(new AvgCommonMenu2(rows_)); }
