#pragma once
// Forward declarations of the engine's main types, for headers that only name them
// (pointers, references, Ref<T>, std::shared_ptr<const Template>) and so need not pull in
// their definitions.

namespace engine {

// core: the world, objects and their lifecycle, scheduling, services
class Component;
class DelayedCalls;
class Input;
class Log;
class Object;
class Random;
class Routine;
class Routines;
class SceneObject;
class World;
struct Time;

// the engine and its frame
class Engine;
class EngineSystem;
class InputFeed;
struct EngineOptions;
struct FrameSlot;
struct PlatformServices;

// scene: types, files, assets and building
class Assets;
class DataAsset;
class FieldContext;
class LoadError;
class Registry;
class SceneBuilder;
class Template;
struct Binding;
struct ComponentDesc;
struct ObjectDesc;
struct SceneDesc;
struct TypeInfo;
struct ValueBinding;
template <class E> struct EnumNames;

// ui, physics, audio, storage, services
class AudioClip;
class AudioSource;
class AudioSystem;
class BoxCollider;
class Camera;
class Canvas;
class ContactSystem;
class Display;
class DrawList;
class EventSystem;
class Graphic;
class Tweens;
class UiRect;
class Preferences;
class Ads;
class Notifications;
class UrlOpener;

} // namespace engine
