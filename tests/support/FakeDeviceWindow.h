#pragma once

// A main window without widgets for tests of the core: it keeps the state the
// core sets and a log of every call, in order. Starts in the designed state
// of the form. Include with the tests folder on the include path.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devices/IDeviceWindow.h"

namespace kestrel {

class FakeDeviceWindow : public IDeviceWindow {
 public:
  struct Action {
    bool Visible = false;
    std::string Hint;
    std::string Caption;
  };

  FakeDeviceWindow() {
    Actions[ActionId::ActOpen1].Visible = true;
    Actions[ActionId::ActSave1].Visible = true;
    Actions[ActionId::ActErase].Visible = true;
    Labels[LabelId::LabProgMem] = "1";
    Labels[LabelId::LabDataMem] = "1";
    Labels[LabelId::LabEepMem] = "2";
    GridHeights = {214, 105, 340};
    CfgTabs[CfgTabId::CfgPic] = true;
    CfgTabs[CfgTabId::CfgAvr] = true;
    CfgTabs[CfgTabId::CfgDs9] = true;
    for (GridId g : {GridId::pGrid, GridId::dGrid, GridId::eGrid}) {
      GridLogs[Index(g)] = GridLog{this, Name(g)};
      Grids[Index(g)].SetObserver(&GridLogs[Index(g)]);
    }
  }
  FakeDeviceWindow(const FakeDeviceWindow&) = delete;
  FakeDeviceWindow& operator=(const FakeDeviceWindow&) = delete;

  void SetCfgPanelVisible(bool v) override {
    CfgPanelVisible = v;
    Log.push_back(std::string("CfgPanel=") + (v ? "1" : "0"));
  }
  void SetPageCtlVisible(bool v) override {
    PageCtlVisible = v;
    Log.push_back(std::string("PageCtl=") + (v ? "1" : "0"));
  }
  void SetPageTabVisible(PageId page, bool v) override {
    PageTabVisible[page] = v;
    Log.push_back(Name(page) + ".TabVisible=" + (v ? "1" : "0"));
  }
  void SetPageCaption(PageId page, const std::string& caption) override {
    PageCaptions[page] = caption;
    Log.push_back(Name(page) + ".Caption=" + caption);
  }
  void SetActivePage(PageId page) override {
    Active = page;
    Log.push_back("ActivePage=" + Name(page));
  }
  PageId ActivePage() const override { return Active; }

  void SetCfgTabVisible(CfgTabId tab, bool v) override {
    CfgTabs[tab] = v;
    Log.push_back(Name(tab) + "=" + (v ? "1" : "0"));
  }

  void SetActionVisible(ActionId a, bool v) override {
    Actions[a].Visible = v;
    Log.push_back(Name(a) + ".Visible=" + (v ? "1" : "0"));
  }
  bool ActionVisible(ActionId a) const override { return Get(Actions, a).Visible; }
  void SetActionHint(ActionId a, const std::string& hint) override {
    Actions[a].Hint = hint;
    Log.push_back(Name(a) + ".Hint=" + hint);
  }
  void SetActionCaption(ActionId a, const std::string& caption) override {
    Actions[a].Caption = caption;
    Log.push_back(Name(a) + ".Caption=" + caption);
  }

  void SetLabelCaption(LabelId label, const std::string& caption) override {
    Labels[label] = caption;
    Log.push_back(Name(label) + "=" + caption);
  }
  std::string LabelCaption(LabelId label) const override { return Get(Labels, label); }

  void ClearDevicesMenu() override {
    Menu.clear();
    Log.push_back("ClearDevicesMenu");
  }
  void AddDevicesMenuItem(const DeviceMenuItem& item) override {
    Menu.push_back(item);
    Log.push_back("AddDevicesMenuItem " + item.Name);
  }

  void SetDevPaneCaption(const std::string& caption) override {
    DevPane = caption;
    Log.push_back("DevPane=" + caption);
  }
  std::string DevPaneCaption() const override { return DevPane; }

  void EepMemClick() override { ++EepClicks; }

  GridModel& Grid(GridId grid) override { return Grids[Index(grid)]; }
  void SetGridHeight(GridId grid, int pixels) override {
    GridHeights[Index(grid)] = pixels;
    Log.push_back(Name(grid) + ".Height=" + std::to_string(pixels));
  }
  int GridHeight(GridId grid) const override { return GridHeights[Index(grid)]; }
  int DefaultRowHeight(GridId) const override { return RowHeight; }

  PicTabState PicTab() const override { return Pic; }
  void SetPicTab(const PicTabState& state) override {
    Pic = state;
    Log.push_back("SetPicTab");
  }
  Ds9TabState Ds9Tab() const override { return Ds9; }
  void SetDs9Tab(const Ds9TabState& state) override {
    Ds9 = state;
    Log.push_back("SetDs9Tab");
  }

  // Position of the first log entry equal to entry, or -1.
  int Find(const std::string& entry) const {
    const auto it = std::find(Log.begin(), Log.end(), entry);
    return it == Log.end() ? -1 : static_cast<int>(it - Log.begin());
  }
  // The menu row that is ticked, or nullptr.
  const DeviceMenuItem* CheckedItem() const {
    for (const DeviceMenuItem& item : Menu) {
      if (item.Checked) return &item;
    }
    return nullptr;
  }

  static std::string Name(PageId p) { return p == PageId::Pg1 ? "Pg1" : "Pg2"; }
  static std::string Name(CfgTabId t) {
    return t == CfgTabId::CfgPic ? "CfgPic" : t == CfgTabId::CfgAvr ? "CfgAvr" : "CfgDs9";
  }
  static std::string Name(ActionId a) {
    static const char* const names[] = {"ActOpen1", "ActOpen2", "ActOpen3", "ActSave1",
                                        "ActSave2", "ActSave3", "ActErase"};
    return names[static_cast<int>(a)];
  }
  static std::string Name(LabelId l) {
    static const char* const names[] = {"LabProgMem",   "LabDataMem",   "LabEepMem",
                                        "LabFnProgMem", "LabFnDataMem", "LabFnEepMem"};
    return names[static_cast<int>(l)];
  }
  static std::string Name(GridId g) {
    return g == GridId::pGrid ? "pGrid" : g == GridId::dGrid ? "dGrid" : "eGrid";
  }

  bool CfgPanelVisible = true;
  bool PageCtlVisible = true;
  std::map<PageId, bool> PageTabVisible{{PageId::Pg1, true}, {PageId::Pg2, true}};
  std::map<PageId, std::string> PageCaptions;
  PageId Active = PageId::Pg1;
  std::map<CfgTabId, bool> CfgTabs;
  std::map<ActionId, Action> Actions;
  std::map<LabelId, std::string> Labels;
  std::vector<DeviceMenuItem> Menu;
  std::string DevPane;
  int EepClicks = 0;
  std::array<GridModel, 3> Grids;
  std::array<int, 3> GridHeights{};
  int RowHeight = 14;
  PicTabState Pic;
  Ds9TabState Ds9;
  std::vector<std::string> Log;

 private:
  // Puts a grid's lay-outs and shows into the log as "pGrid.Setup", "pGrid.Show".
  struct GridLog : IGridObserver {
    GridLog() = default;
    GridLog(FakeDeviceWindow* owner, std::string name) : Owner(owner), GridName(std::move(name)) {}
    void GridAboutToBeLaidOut() override {}
    void GridLaidOut() override { Owner->Log.push_back(GridName + ".Setup"); }
    void CellsChanged(int, int) override { Owner->Log.push_back(GridName + ".Show"); }
    FakeDeviceWindow* Owner = nullptr;
    std::string GridName;
  };
  std::array<GridLog, 3> GridLogs;

  static int Index(GridId g) { return static_cast<int>(g) - 1; }
  template <class K, class V>
  static V Get(const std::map<K, V>& m, K key) {
    const auto it = m.find(key);
    return it == m.end() ? V{} : it->second;
  }
};

// Runs a callback where the settings section would be read or written.
class FakeDeviceSettings : public IDeviceSettings {
 public:
  void SaveLoadDevice(bool save) override {
    Calls.push_back(save);
    if (OnCall) OnCall(save);
  }
  std::vector<bool> Calls;
  std::function<void(bool)> OnCall;
};

}  // namespace kestrel
