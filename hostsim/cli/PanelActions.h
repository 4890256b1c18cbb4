#pragma once
// The hostsim program's panel actions (--panel, --type, --type-tab, --click, --window-menu; see
// PanelActions.cpp), and what the options panel holds.
#include <string>

namespace hostsim {

class HostApp;

// The join options in the plug-in's options panel as the next command reads them, one number each:
// "distance 0.05, angle 120, smooth 30, straight 0.0001"; empty when the plug-in has no such panel.
std::string joinOptionsInPanel(HostApp& app);

// Why "FIELD=TEXT" of --type cannot be typed into the plug-in's options panel whatever the drawing (no '=',
// or no such field); empty when it can. With panelNamed (--panel on the line) any field number is taken.
std::string typedFieldProblem(const std::string& argument, bool panelNamed);

// Why --window-menu TITLE cannot be chosen: the window menu has no panel of that title (the message lists
// the titles it has); empty when it can.
std::string windowMenuProblem(HostApp& app, const std::string& title);

} // namespace hostsim
