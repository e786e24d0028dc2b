#pragma once
// Marks a panel's components class: the class that finds and caches the panel's child elements.
namespace game {

class IUIPanelComponents {
public:
    virtual ~IUIPanelComponents() = default;
};

}  // namespace game
